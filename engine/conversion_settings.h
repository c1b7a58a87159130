#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unitbatch {

enum class ChangeMode { Absolute, Function, Double };

// Index of the change function, as the function list of the window orders it.
enum ChangeFunction : int { kMultiply = 0, kDivide = 1, kAdd = 2, kSubtract = 3 };

// Index of the characteristic to change, as the window's characteristic list
// orders it: morale (the morale lines), or cost or recruitment turns (the cost
// lines).
enum Characteristic : int { kMorale = 0, kCost = 1, kRecruitmentTurns = 2 };

// The 20 faction lines the faction list starts with.
std::vector<std::string> DefaultFactionLines();

// Every choice a conversion depends on. The defaults are the values the
// window's controls start with.
struct TConversionSettings {
    bool useFilter = false;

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

    int characteristic = kMorale;

    ChangeMode changeMode = ChangeMode::Function;
    std::int32_t absoluteValue = 10;
    int function = kMultiply;
    std::int32_t wholePart = 2;
    std::int32_t tenths = 0;

    bool operator==(const TConversionSettings&) const = default;
};

}  // namespace unitbatch
