#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "conversion_settings.h"
#include "units/change_record.h"

namespace unitbatch {

// The values the game can use, from its unit-file guide: anything outside is
// cut or refused by the game, silently. A stat without an entry has no limit.
struct StatLimit {
    ValueKind kind;            // the seed's own values, or a field
    std::string_view keyword;  // for ValueKind::Field
    std::int32_t field;        // for ValueKind::Field
    std::int32_t lowest;
    std::int32_t highest;
    // The highest value for a general's unit (one with general_unit among its
    // attributes), when it is lower.
    std::optional<std::int32_t> highestForGeneral;
};

// Every limit: attack, charge, armour and defence skill at most 63 (the
// second weapon's and the mount's too); shield
// at most 31; hit points at most 15; soldiers from 6 to 60 (at most 31 for a
// general's unit); recruitment turns from 0 to 244; heat from -2 to 5; morale
// and both costs not below 0.
std::span<const StatLimit> StatLimits() noexcept;

// The limit of a value: one of the seed's, or the field `field` (for
// ValueKind::Field); none for a value without one.
const StatLimit* FindLimit(ValueKind kind, const StatField* field) noexcept;

// Whether `value` lies within `limit`, for a general's unit or not.
bool WithinLimit(const StatLimit& limit, std::int32_t value, bool general) noexcept;
// The nearest value within `limit`.
std::int32_t ClampToLimit(const StatLimit& limit, std::int32_t value, bool general) noexcept;

}  // namespace unitbatch
