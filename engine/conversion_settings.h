#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unitbatch {

enum class ChangeMode { Absolute, Function, Double };

// What the change function does with the coefficient.
enum class ChangeFunction { Multiply, Divide, Add, Subtract };

// The characteristic to change: morale (the morale lines), cost or
// recruitment turns (the cost lines), each read and written by its own rule,
// or a field of the lines of one kind (see StatField).
enum class Characteristic { Morale, Cost, RecruitmentTurns, Field };

// Field `field` (counted from 1) of the lines whose keyword is `keyword`
// (lower case): the comma-separated pieces of a line's data, its bytes after
// the keyword up to its first ';'.
struct StatField {
    std::string keyword;
    std::int32_t field = 1;

    bool operator==(const StatField&) const = default;
};

// A range condition over a field: it holds for a unit when one of its lines
// has the field and the field's value lies in [from, to].
struct StatRange {
    StatField stat;
    std::int32_t from = 0;
    std::int32_t to = 0;

    bool operator==(const StatRange&) const = default;
};

// How the enabled filter conditions combine: a unit is selected when any of
// them holds, or only when all of them hold.
enum class FilterMatch { Any, All };

// The 20 faction lines the faction list starts with.
std::vector<std::string> DefaultFactionLines();

// Every choice of one rule: which units it selects and how it changes them.
// The defaults are the values the window's controls start with.
struct ConversionSettings {
    bool useFilter = false;
    FilterMatch match = FilterMatch::Any;

    bool useCategoryFilter = false;
    bool categoryCavalry = true;
    bool categoryInfantry = true;
    bool categorySiege = true;
    bool categoryHandler = true;
    bool categoryShip = false;
    bool categoryNonCombatant = false;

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

    // The conditions after the five above, in the order they are evaluated.
    // Classes and attributes are compared trimmed and lower-cased; names are
    // patterns ('*' any run of bytes, '?' one byte, letter case ignored).
    bool useClassFilter = false;
    std::vector<std::string> classes;
    bool useAttributeFilter = false;
    std::vector<std::string> attributes;
    bool useNameFilter = false;
    std::vector<std::string> namePatterns;
    // Each range is a condition of its own.
    std::vector<StatRange> statRanges;

    Characteristic characteristic = Characteristic::Morale;
    // The field that changes when the characteristic is Characteristic::Field.
    StatField field;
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
