#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion_settings.h"

namespace unitbatch {

// Which number of a unit a change is about: one of the seed's own values, each
// read and written by its own rule, or a field (see StatField).
enum class ValueKind : std::uint8_t { Morale, RecruitmentTurns, Cost, CustomBattleCost, Field };

// One number a run rewrote. The texts are views valid during the call that
// reports the record.
struct ChangeRecord {
    std::uint64_t unitLine = 0;  // the unit's type line, counted from 1 (0: not known)
    std::string_view typeLine;   // the unit's type line as read
    ValueKind kind = ValueKind::Morale;
    const StatField* field = nullptr;  // for ValueKind::Field
    std::uint64_t line = 0;            // the rewritten line, counted from 1 (0: not known)
    std::size_t index = 0;             // the rewritten line's place in the unit, from 0
    std::int32_t before = 0;           // the number the line held
    std::int32_t after = 0;            // the number written in its place
    bool rebalanced = false;           // the line is one of the unit's rebalanced stats
    bool clamped = false;              // `after` is the limit the rule's value was cut to
    bool general = false;              // the unit is a general's (see IsGeneralUnit), when
                                       // that decides whether `after` is within its limit
    std::size_t rule = 0;              // the rule that changed it, counted from 0
};

}  // namespace unitbatch
