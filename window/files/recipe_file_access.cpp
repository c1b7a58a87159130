/*
 * Loads and saves recipe files: an open or read failure becomes a RecipeError prefixed with the
 * native-form path, and saving goes through the whole-file writer.
 */
#include "recipe_file_access.h"

#include <QDir>
#include <QFile>
#include <string>

#include "recipe/recipe_file.h"
#include "whole_file.h"

namespace unitbatch {

Recipe ReadRecipeFile(const QString& path) {
    // The native-separator name prefixes these errors and is passed to ReadRecipe for its own
    // messages.
    const std::string name = QDir::toNativeSeparators(path).toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RecipeError(name + ": " + file.errorString().toStdString());
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw RecipeError(name + ": " + file.errorString().toStdString());
    }
    return ReadRecipe(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                      name);
}

QString SaveRecipeFile(const QString& path, const Recipe& recipe) {
    return WriteWholeFile(path, WriteRecipe(recipe));
}

}  // namespace unitbatch
