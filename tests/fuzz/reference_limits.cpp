/*
 * Maps a value to the range the game accepts. Morale, the costs and the turns have fixed ranges; a
 * field is first checked for the soldier count, whose top depends on whether the block is a
 * general's unit, and then looked up by keyword and field number in a table. IsGeneralUnit
 * supplies that flag from the block's attributes lines.
 */
#include "reference_limits.h"

#include <array>
#include <limits>
#include <string_view>

#include "reference_fields.h"

namespace unitbatch::fuzz {
namespace {

// The least int32 as a lowest bound leaves a value unbounded below.
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

struct FieldLimit {
    std::string_view keyword;
    std::int32_t field;
    ReferenceLimit limit;
};

// Keyed by keyword and field number, compared exactly; the first match wins.
constexpr std::array<FieldLimit, 11> kFieldLimits{{
    {"stat_pri", 1, {kLeast, 63}},         // attack
    {"stat_pri", 2, {kLeast, 63}},         // charge
    {"stat_sec", 1, {kLeast, 63}},         // the second weapon's attack
    {"stat_sec", 2, {kLeast, 63}},         // and charge
    {"stat_pri_armour", 1, {kLeast, 63}},  // armour
    {"stat_pri_armour", 2, {kLeast, 63}},  // defence skill
    {"stat_pri_armour", 3, {kLeast, 31}},  // shield
    {"stat_sec_armour", 1, {kLeast, 63}},  // the mount's armour
    {"stat_sec_armour", 2, {kLeast, 63}},  // and defence
    {"stat_health", 1, {kLeast, 15}},      // hit points
    {"stat_heat", 1, {-2, 5}},
}};

}  // namespace

std::optional<ReferenceLimit> LimitOf(const ReferenceValue& value, bool generalUnit) {
    switch (value.kind) {
        case ReferenceValue::Kind::Morale:
        case ReferenceValue::Kind::Cost:
        case ReferenceValue::Kind::CustomBattleCost:
            return ReferenceLimit{0, kMost};
        case ReferenceValue::Kind::Turns:
            return ReferenceLimit{0, 244};
        case ReferenceValue::Kind::Field:
            break;
    }
    // Handled before the table because its highest bound depends on generalUnit.
    if (value.field.keyword == "soldier" && value.field.field == 2) {
        return ReferenceLimit{6, generalUnit ? 31 : 60};
    }
    for (const FieldLimit& limit : kFieldLimits) {
        if (limit.keyword == value.field.keyword && limit.field == value.field.field) {
            return limit.limit;
        }
    }
    // Any other field, including other fields of these lines, has no limit.
    return std::nullopt;
}

bool IsGeneralUnit(const std::vector<ReferenceLine>& lines, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        if (!IsLineOf(lines[i].text, "attributes")) continue;
        // Read as the attribute filter reads them: data after 10 bytes, split at commas, trimmed
        // and lower-cased; the first match ends the scan.
        for (const std::string& entry : DataFields(lines[i].text, 10)) {
            if (ReferenceLower(ReferenceTrim(entry)) == "general_unit") return true;
        }
    }
    return false;
}

}  // namespace unitbatch::fuzz
