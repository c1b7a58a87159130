#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unitbatch {

enum class ChangeMode { Absolute, Function, Double };

// The change function, numbered as the function list of the window orders it.
// A number outside the list changes nothing (see NewValue).
enum class ChangeFunction : int { Multiply = 0, Divide = 1, Add = 2, Subtract = 3 };

// The characteristic to change, numbered as the window's characteristic list
// orders it: morale (the morale lines), or cost or recruitment turns (the cost
// lines). A number outside the list selects units but changes nothing.
enum class Characteristic : int { Morale = 0, Cost = 1, RecruitmentTurns = 2 };

// How the enabled filter conditions combine: a unit is selected when any of
// them holds, or only when all of them hold.
enum class FilterMatch { Any, All };

// The 20 faction lines the faction list starts with.
std::vector<std::string> DefaultFactionLines();

// Every choice a conversion depends on. The defaults are the values the
// window's controls start with.
struct ConversionSettings {
    bool useFilter = false;
    FilterMatch match = FilterMatch::Any;

    bool useCategoryFilter = false;
    bool categoryCavalry = true;
    bool categoryInfantry = true;
    bool categorySiege = true;
    bool categoryHandler = true;

    bool useFactionFilter = false;
    std::vector<std::string> factions = DefaultFactionLines();

    bool useMoraleRange = false;
    std::int32_t moraleFrom = 2;
    std::int32_t moraleTo = 16;

    bool useCostRange = false;
    std::int32_t costFrom = 100;
    std::int32_t costTo = 3000;

    bool useTurnsRange = false;
    std::int32_t turnsFrom = 1;
    std::int32_t turnsTo = 10;

    Characteristic characteristic = Characteristic::Morale;
    // Also change the unit's rebalanced stats: the lines after the first
    // rebalance_statblock line that follows its ownership line.
    bool changeRebalancedStats = false;

    ChangeMode changeMode = ChangeMode::Function;
    std::int32_t absoluteValue = 10;
    ChangeFunction function = ChangeFunction::Multiply;
    std::int32_t wholePart = 2;
    std::int32_t tenths = 0;

    bool operator==(const ConversionSettings&) const = default;
};

}  // namespace unitbatch
