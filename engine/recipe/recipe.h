#pragma once

#include <vector>

#include "conversion_settings.h"

namespace unitbatch {

// Several rules applied in one pass: each unit goes through the first rule,
// then the second, and so on, each rule's filter and change seeing what the
// rules before it left in the unit. A recipe of one rule is a plain run.
struct Recipe {
    std::vector<ConversionSettings> rules;
    // Change the numbers and nothing else (see RunOptions::keepLayout).
    bool keepLayout = false;
    // Keep every new value within the game's limits (see RunOptions::clamp).
    bool clamp = false;

    bool operator==(const Recipe&) const = default;
};

}  // namespace unitbatch
