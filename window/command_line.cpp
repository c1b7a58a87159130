/*
 * Sets up and reads the window program's Qt command line. DescribeCommandLine must be given the
 * parser before it parses; InputFileArgument and RecipeArgument then read its results, and
 * ApplyCommandLine hands them to the form. AsksOnlyForText looks at the raw arguments before any
 * parser or window exists.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <string_view>

#include "unit1.h"

namespace unitbatch {

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Свойства отрядов - пакетный редактор: выбирает юниты файла export_descr_unit.txt "
        "по фильтру и меняет их характеристику; результат пишется в _new_<имя> рядом с "
        "файлом."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("recipe"),
        QCoreApplication::translate("CommandLine",
                                    "открыть правила рецепта RECIPE (файл TOML, как у "
                                    "unitbatch-cli --recipe)"),
        QStringLiteral("RECIPE")));
    // Only the first positional argument is ever used; any further ones are ignored.
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine",
                                    "файл для преобразования (export_descr_unit.txt)"),
        QStringLiteral("[FILE]"));
}

QString InputFileArgument(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    // With no FILE this returns an empty string, which ApplyCommandLine takes to mean "no file".
    return files.isEmpty() ? QString() : files.first();
}

QString RecipeArgument(const QCommandLineParser& parser) {
    return parser.value(QStringLiteral("recipe"));
}

void ApplyCommandLine(const QCommandLineParser& parser, TForm1& form) {
    const QString recipe = RecipeArgument(parser);
    // The recipe is opened before the file, and either step is skipped when its argument is empty.
    if (!recipe.isEmpty()) form.OpenRecipe(recipe);
    const QString file = InputFileArgument(parser);
    if (!file.isEmpty()) form.OpenFile(file);
}

bool AsksOnlyForText(int argc, const char* const* argv) {
    // Starts at 1 to skip the program name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // After "--" every argument is a positional one, so a later "-h" is a file name and not a
        // request for help.
        if (argument == "--") return false;
        // Only exact matches count: combined or valued forms such as "-hv" are not recognised
        // here.
        for (const std::string_view text :
             {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (argument == text) return true;
        }
    }
    return false;
}

}  // namespace unitbatch
