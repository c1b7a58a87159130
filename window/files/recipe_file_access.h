#pragma once

#include <QString>

#include "recipe/recipe.h"

namespace unitbatch {

// Reads the recipe in the TOML file at `path` with the companion's reader
// (ReadRecipe). A file that cannot be read or used raises RecipeError, whose
// message names the file (and, for a recipe that cannot be used, its line
// and key).
Recipe ReadRecipeFile(const QString& path);

// Writes `recipe` to `path` as the companion writes recipes (WriteRecipe),
// complete or not at all. Returns the error's text, empty on success.
QString SaveRecipeFile(const QString& path, const Recipe& recipe);

}  // namespace unitbatch
