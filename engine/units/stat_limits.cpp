/*
 * Holds the game's value limits and answers lookups against them. FindLimit picks a row by value
 * kind, and for fields also by keyword and field number. WithinLimit and ClampToLimit then apply
 * that row's bounds, using the lower general's cap when asked for a general's unit.
 */
#include "units/stat_limits.h"

#include <algorithm>
#include <array>
#include <limits>

namespace unitbatch {
namespace {

// The largest int32 marks a value with no upper bound, and kLowest marks one with no lower bound.
constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();

constexpr std::array<StatLimit, 16> kLimits{{
    {ValueKind::Morale, "", 0, 0, kNone, std::nullopt},
    {ValueKind::Cost, "", 0, 0, kNone, std::nullopt},
    {ValueKind::CustomBattleCost, "", 0, 0, kNone, std::nullopt},
    {ValueKind::RecruitmentTurns, "", 0, 0, 244, std::nullopt},
    {ValueKind::Field, "stat_pri", 1, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_pri", 2, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_sec", 1, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_sec", 2, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_pri_armour", 1, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_pri_armour", 2, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_pri_armour", 3, kLowest, 31, std::nullopt},
    {ValueKind::Field, "stat_sec_armour", 1, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_sec_armour", 2, kLowest, 63, std::nullopt},
    {ValueKind::Field, "stat_health", 1, kLowest, 15, std::nullopt},
    {ValueKind::Field, "soldier", 2, 6, 60, 31},
    {ValueKind::Field, "stat_heat", 1, -2, 5, std::nullopt},
}};

}  // namespace

std::span<const StatLimit> StatLimits() noexcept { return kLimits; }

const StatLimit* FindLimit(ValueKind kind, const StatField* field) noexcept {
    for (const StatLimit& limit : kLimits) {
        if (limit.kind != kind) continue;
        // Non-field kinds match on kind alone; their rows' keyword and field play no part.
        if (kind != ValueKind::Field) return &limit;
        // A field kind with a null field finds no limit.
        if (field != nullptr && field->keyword == limit.keyword && field->field == limit.field) {
            return &limit;
        }
    }
    return nullptr;
}

bool WithinLimit(const StatLimit& limit, std::int32_t value, bool general) noexcept {
    const std::int32_t highest =
        general && limit.highestForGeneral ? *limit.highestForGeneral : limit.highest;
    return limit.lowest <= value && value <= highest;
}

std::int32_t ClampToLimit(const StatLimit& limit, std::int32_t value, bool general) noexcept {
    const std::int32_t highest =
        general && limit.highestForGeneral ? *limit.highestForGeneral : limit.highest;
    // Every row has lowest at most highest and at most the general's cap, as std::clamp needs. For
    // example, heat -5 becomes -2, and 40 soldiers of a general's unit become 31.
    return std::clamp(value, limit.lowest, highest);
}

}  // namespace unitbatch
