#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <string_view>

namespace unitbatch {

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Свойства отрядов - пакетный редактор: выбирает юниты файла export_descr_unit.txt "
        "по фильтру и меняет их характеристику; результат пишется в _new_<имя> рядом с "
        "файлом."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine",
                                    "файл для преобразования (export_descr_unit.txt)"),
        QStringLiteral("[FILE]"));
}

QString InputFileArgument(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    return files.isEmpty() ? QString() : files.first();
}

bool AsksOnlyForText(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") return false;
        for (const std::string_view text :
             {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (argument == text) return true;
        }
    }
    return false;
}

}  // namespace unitbatch
