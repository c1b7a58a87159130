/*
 * Reads recipes from disk and saves them back, turning text into a Recipe and back through
 * ReadRecipe and WriteRecipe.
 */
#include "recipe_file_access.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <string>

#include "recipe/recipe_file.h"

namespace unitbatch {

Recipe ReadRecipeFile(const QString& path) {
    // The native-separator path names the file in error messages and for the parser.
    const std::string name = QDir::toNativeSeparators(path).toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RecipeError(name + ": " + file.errorString().toStdString());
    const QByteArray text = file.readAll();
    // A failed read is reported instead of parsing partial text.
    if (file.error() != QFileDevice::NoError) {
        throw RecipeError(name + ": " + file.errorString().toStdString());
    }
    return ReadRecipe(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                      name);
}

QString SaveRecipeFile(const QString& path, const Recipe& recipe) {
    const std::string text = WriteRecipe(recipe);
    // QSaveFile replaces the target only on commit, so a failed save leaves the old file; an empty
    // string means success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace unitbatch
