/*
 * Builds the report record of one unit: name, category and joined ownership from the block, then
 * stat values from the block's stat lines and, when the tail has a rebalance_statblock line, from
 * the lines after it. Every number is read through Lenient, so a read that raises a
 * ConversionError leaves its value empty and does not stop the run. TakeValuesAfter later fills in
 * the after-values from the change records, sending each one either to the base values or to the
 * rebalanced values.
 */
#include "units/unit_record.h"

#include <algorithm>
#include <string_view>

#include "units/field_readers.h"
#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

// A strict reader made lenient: a number it cannot read gives none.
template <typename Reader>
std::optional<std::int32_t> Lenient(Reader read) {
    // Only a ConversionError is turned into an empty value; any other exception passes through.
    try {
        return read();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::string JoinedEntries(std::string_view ownershipLine) {
    std::string joined;
    for (const std::string& entry : OwnershipEntries(ownershipLine)) {
        // Empty entries are dropped, so the entries "a", "", "b" join as "a b".
        if (entry.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += entry;
    }
    return joined;
}

// The values as read from the stat lines among `lines`.
StatValues ReadStatValues(std::span<const std::string_view> lines,
                          std::span<const ValueSpec> fields) {
    StatValues values;
    values.fields.resize(fields.size());
    // Only the last cost line, and the last one with a custom battle cost, are kept; they are read
    // after the loop.
    const std::string_view* costLine = nullptr;
    const std::string_view* customBattleCostLine = nullptr;
    for (const std::string_view& line : lines) {
        if (IsMoraleLine(line)) {
            // Each morale line overwrites the value, so the last one counts, and a later
            // unreadable one empties a value read earlier.
            values.moraleBefore = Lenient([&] { return ReadMorale(line); });
        } else if (IsCostLine(line)) {
            costLine = &line;
            if (HasCustomBattleCost(line)) customBattleCostLine = &line;
        }
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].Holds(line)) {
                values.fields[f].before = Lenient([&] { return fields[f].Read(line); });
            }
        }
    }
    if (costLine != nullptr) {
        // Turns and cost both come from the same last cost line.
        values.recruitmentTurns = Lenient([&] { return ReadRecruitmentTurns(*costLine); });
        values.cost = Lenient([&] { return ReadCost(*costLine); });
    }
    if (customBattleCostLine != nullptr) {
        values.customBattleCost =
            Lenient([&] { return ReadCustomBattleCost(*customBattleCostLine); });
    }
    return values;
}

// The first line after the tail's first rebalance_statblock line, or none.
std::optional<std::size_t> RebalancedStatsFrom(const UnitLines& unit) {
    // Only the tail is searched; without a tail, tailFrom equals lines.size() and the loop finds
    // nothing.
    for (std::size_t i = unit.tailFrom; i < unit.lines.size(); ++i) {
        if (IsRebalanceLine(unit.lines[i])) return i + 1;
    }
    return std::nullopt;
}

void TakeValueAfter(StatValues& values, const ChangeRecord& change,
                    std::span<const ValueSpec> fields) {
    switch (change.kind) {
        case ValueKind::Morale:
            values.moraleAfter = change.after;
            break;
        case ValueKind::RecruitmentTurns:
            values.recruitmentTurnsAfter = change.after;
            break;
        case ValueKind::Cost:
            values.costAfter = change.after;
            break;
        case ValueKind::CustomBattleCost:
            values.customBattleCostAfter = change.after;
            break;
        case ValueKind::Field:
            for (std::size_t f = 0; f < fields.size() && f < values.fields.size(); ++f) {
                // A field change is matched to the followed fields by comparing StatField values,
                // so a field that is followed twice gets the value in both slots.
                if (*fields[f].field() == *change.field) values.fields[f].after = change.after;
            }
            break;
    }
}

}  // namespace

UnitRecord ReadUnitRecord(const UnitLines& unit, std::uint64_t typeLineNumber,
                          std::span<const ValueSpec> fields) {
    UnitRecord record;
    record.typeLineNumber = typeLineNumber;
    record.fields.resize(fields.size());
    // An empty unit still gets its line number and one empty slot for each followed field.
    if (unit.lines.empty()) return record;
    record.name = UnitName(unit.lines[0]);
    const std::span<const std::string_view> block = unit.Block();
    // Starting at 1 skips the type line; when there are several category or ownership lines, the
    // last one wins.
    for (std::size_t i = 1; i < block.size(); ++i) {
        if (IsCategoryLine(block[i])) {
            record.category = CategoryValue(block[i]);
        } else if (IsOwnershipLine(block[i])) {
            record.ownership = JoinedEntries(block[i]);
        }
    }
    // Assigning through the base reference replaces only the StatValues part and leaves name,
    // category and ownership as set. The subspan drops the type line, or drops nothing when the
    // block is empty.
    static_cast<StatValues&>(record) =
        ReadStatValues(block.subspan(std::min<std::size_t>(1, block.size())), fields);
    if (const auto from = RebalancedStatsFrom(unit)) {
        record.hasRebalancedStats = true;
        // These values come from every line after the rebalance line to the end of the unit's
        // lines, not just from the block.
        record.rebalanced = ReadStatValues(unit.lines.subspan(*from), fields);
    }
    return record;
}

void TakeValuesAfter(UnitRecord& record, std::span<const ChangeRecord> changes,
                     std::span<const ValueSpec> fields) {
    for (const ChangeRecord& change : changes) {
        // A change marked rebalanced goes to the rebalanced values; a later change of the same
        // value overwrites an earlier one.
        TakeValueAfter(change.rebalanced ? record.rebalanced : record, change, fields);
    }
}

}  // namespace unitbatch
