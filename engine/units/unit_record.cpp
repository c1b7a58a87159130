#include "units/unit_record.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "units/field_readers.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

// A strict field reader made lenient: a number it cannot read gives none.
template <typename Reader>
std::optional<std::int32_t> Lenient(Reader read, std::string_view line) {
    try {
        return read(line);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::string JoinedEntries(std::string_view ownershipLine) {
    std::string joined;
    for (const std::string& entry : OwnershipEntries(ownershipLine)) {
        if (entry.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += entry;
    }
    return joined;
}

// The values as read from the stat lines among `lines`.
StatValues ReadStatValues(std::span<const std::string_view> lines) {
    StatValues values;
    const std::string_view* costLine = nullptr;
    const std::string_view* customBattleCostLine = nullptr;
    for (const std::string_view& line : lines) {
        if (IsMoraleLine(line)) {
            values.moraleBefore = Lenient(ReadMorale, line);
        } else if (IsCostLine(line)) {
            costLine = &line;
            if (HasCustomBattleCost(line)) customBattleCostLine = &line;
        }
    }
    if (costLine != nullptr) {
        values.recruitmentTurns = Lenient(ReadRecruitmentTurns, *costLine);
        values.cost = Lenient(ReadCost, *costLine);
    }
    if (customBattleCostLine != nullptr) {
        values.customBattleCost = Lenient(ReadCustomBattleCost, *customBattleCostLine);
    }
    return values;
}

// The first line after the tail's first rebalance_statblock line, or none.
std::optional<std::size_t> RebalancedStatsFrom(const UnitLines& unit) {
    for (std::size_t i = unit.tailFrom; i < unit.lines.size(); ++i) {
        if (IsRebalanceLine(unit.lines[i])) return i + 1;
    }
    return std::nullopt;
}

// Sets the values after the change of `characteristic` from `written`, the
// values read from the rewritten lines.
void TakeValuesAfter(StatValues& values, const StatValues& written, Characteristic characteristic) {
    switch (characteristic) {
        case Characteristic::Morale:
            values.moraleAfter = written.moraleBefore;
            break;
        case Characteristic::Cost:
            values.costAfter = written.cost;
            values.customBattleCostAfter = written.customBattleCost;
            break;
        case Characteristic::RecruitmentTurns:
            values.recruitmentTurnsAfter = written.recruitmentTurns;
            break;
    }
}

}  // namespace

UnitRecord ReadUnitRecord(const UnitLines& unit, std::uint64_t typeLineNumber) {
    UnitRecord record;
    record.typeLineNumber = typeLineNumber;
    if (unit.lines.empty()) return record;
    record.name =
        TrimView(unit.lines[0].substr(std::min(kTypeKeyword.size(), unit.lines[0].size())));
    const std::span<const std::string_view> block = unit.Block();
    for (std::size_t i = 1; i < block.size(); ++i) {
        if (IsCategoryLine(block[i])) {
            record.category = CategoryValue(block[i]);
        } else if (IsOwnershipLine(block[i])) {
            record.ownership = JoinedEntries(block[i]);
        }
    }
    static_cast<StatValues&>(record) =
        ReadStatValues(block.subspan(std::min<std::size_t>(1, block.size())));
    if (const auto from = RebalancedStatsFrom(unit)) {
        record.hasRebalancedStats = true;
        record.rebalanced = ReadStatValues(unit.lines.subspan(*from));
    }
    return record;
}

void ReadValuesAfter(UnitRecord& record, const UnitLines& unit, const LineEdits& edits,
                     Characteristic characteristic) {
    if (edits.size() == 0) return;
    std::vector<std::string_view> written(unit.lines.begin(), unit.lines.end());
    for (std::size_t i = 0; i < edits.size(); ++i) written[edits[i].index] = edits[i].text;
    const std::span<const std::string_view> lines(written);
    const auto rewroteIn = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = 0; i < edits.size(); ++i) {
            if (edits[i].index >= from && edits[i].index < to) return true;
        }
        return false;
    };
    if (rewroteIn(0, unit.tailFrom)) {
        TakeValuesAfter(record, ReadStatValues(lines.first(unit.tailFrom)), characteristic);
    }
    const auto from = RebalancedStatsFrom(unit);
    if (from && rewroteIn(*from, lines.size())) {
        TakeValuesAfter(record.rebalanced, ReadStatValues(lines.subspan(*from)), characteristic);
    }
}

}  // namespace unitbatch
