#pragma once

#include <string>
#include <vector>

#include "run_texts.h"

namespace unitbatch {

// The words of a changed value's log line, around the unit's type line and
// the value: the companion's Russian ones unless a front end gives their
// translation.
struct ChangeWords {
    // Between the type line and the value of the seed's values.
    std::string moraleSet{kMoraleSetLog};
    std::string costSet{kCostSetLog};
    std::string customBattleCostSet{kCustomBattleCostSetLog};
    std::string turnsSet{kTurnsSetLog};
    // The caption of a field outside the catalogue.
    std::string valueCaption{kValueCaption};
    // Before the limit a value was cut to.
    std::string clamped{kClampedLog};
    // The catalogue's captions in the order of StatCatalogue(); when empty,
    // the catalogue's own.
    std::vector<std::string> statCaptions;
};

}  // namespace unitbatch
