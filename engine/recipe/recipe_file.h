#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "recipe/recipe.h"

namespace unitbatch {

// A recipe file that cannot be used: the message names the file, the line
// and the key ("<file>:<line>: <key>: <what is wrong>").
class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a recipe from the text of a TOML file named `fileName` (for the
// messages): an optional top-level `keep-layout = true` and `clamp = true`
// (the companion's --keep-layout and --clamp), and an array of
// tables `[[rule]]`, each rule's keys the companion's long option names
// without the dashes, with the same defaults:
//
//   characteristic, use-filter, match, category-filter, categories (array),
//   faction-filter, factions (array), morale-range, cost-range, turns-range
//   (arrays of two integers), range, classes, attributes, name (arrays),
//   rebalance, mode, absolute, function, whole, tenths
//
// Raises RecipeError for a file that is not TOML, an unknown key, a value of
// the wrong type, a number outside 32 bits, a word the key does not take, or
// a recipe without a rule.
Recipe ReadRecipe(std::string_view text, const std::string& fileName);

// The recipe as the text of a TOML file that ReadRecipe reads back as the
// same recipe. Each rule has its characteristic and its change, and of the
// filter what differs from the defaults.
std::string WriteRecipe(const Recipe& recipe);

}  // namespace unitbatch
