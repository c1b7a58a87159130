#include "check/unit_values_check.h"

#include <algorithm>
#include <cstring>

#include "conversion_error.h"
#include "units/general_unit.h"
#include "units/integer_text.h"
#include "units/line_fields.h"
#include "units/stat_catalogue.h"

namespace unitbatch {
namespace {

// The first four bytes of a line with bit 5 set, for LineKeyword::MayStartWith;
// 0 for a shorter line.
std::uint32_t HeadOf(std::string_view line) noexcept {
    std::uint32_t head = 0;
    if (line.size() < sizeof head) return 0;
    std::memcpy(&head, line.data(), sizeof head);
    return head | 0x20202020u;
}

// The first line after the first rebalance_statblock line from `from` on;
// lines.size() without one.
std::size_t RebalancedStatsFrom(std::span<const std::string_view> lines, std::size_t from) {
    const auto marker = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                                     IsRebalanceLine);
    return marker == lines.end() ? lines.size()
                                 : static_cast<std::size_t>(marker - lines.begin()) + 1;
}

// Whether two records' fields are the same (each rule has its own).
bool SameField(const StatField* a, const StatField* b) noexcept {
    return a == nullptr || b == nullptr ? a == b : *a == *b;
}

}  // namespace

UnitValuesCheck::UnitValuesCheck(std::span<const ConversionSettings> rules, bool keepLayout)
    : keepLayout_(keepLayout) {
    // The seed's own values, then every field of the catalogue, then the
    // fields the rules read beyond it.
    AddValue(ValueSpec(ValueKind::Morale), kMoraleKeyword);
    AddValue(ValueSpec(ValueKind::RecruitmentTurns), kCostKeyword);
    AddValue(ValueSpec(ValueKind::Cost), kCostKeyword);
    AddValue(ValueSpec(ValueKind::CustomBattleCost), kCostKeyword);
    std::vector<StatField> fields;
    for (const CatalogueStat& stat : StatCatalogue()) {
        if (stat.characteristic == Characteristic::Field) {
            fields.push_back({std::string(stat.keyword), stat.field});
        }
    }
    for (const ConversionSettings& rule : rules) {
        if (rule.characteristic == Characteristic::Field) fields.push_back(rule.field);
        for (const StatRange& range : rule.statRanges) fields.push_back(range.stat);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (std::find(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(i), fields[i]) !=
            fields.begin() + static_cast<std::ptrdiff_t>(i)) {
            continue;
        }
        AddValue(ValueSpec(fields[i]), fields[i].keyword);
    }
    for (KeywordValues& keyword : keywords_) {
        const std::string& word = keyword.keyword.keyword();
        if (word == "stat_pri" || word == "stat_sec") keyword.fields = kStatLineFields;
    }
    for (const ValueSpec& value : values_)
        limits_.push_back(FindLimit(value.kind(), value.field()));
    if (!rules.empty()) rules_.emplace(rules);
}

void UnitValuesCheck::AddValue(const ValueSpec& value, std::string_view keyword) {
    const std::size_t index = values_.size();
    values_.push_back(value);
    for (KeywordValues& known : keywords_) {
        if (known.keyword.keyword() == keyword) {
            known.values.push_back(index);
            return;
        }
    }
    keywords_.push_back({LineKeyword(std::string(keyword)), {index}, 0});
}

void UnitValuesCheck::Check(const CheckedUnit& unit, std::vector<Finding>& findings) {
    const std::size_t blockEnd = unit.tailFrom.value_or(unit.lines.size());
    const bool general = IsGeneralUnit(unit.lines.first(blockEnd));
    for (std::size_t i = 1; i < blockEnd; ++i) CheckLine(unit, i, false, general, findings);
    if (unit.tailFrom) {
        for (std::size_t i = RebalancedStatsFrom(unit.lines, *unit.tailFrom); i < unit.lines.size();
             ++i) {
            CheckLine(unit, i, true, general, findings);
        }
        if (rules_) CheckPlannedRun(unit, general, findings);
    }
}

void UnitValuesCheck::CheckLine(const CheckedUnit& unit, std::size_t i, bool rebalanced,
                                bool general, std::vector<Finding>& findings) const {
    const std::string_view line = unit.lines[i];
    const std::uint32_t head = HeadOf(line);
    for (const KeywordValues& keyword : keywords_) {
        if (!keyword.keyword.MayStartWith(head) || !keyword.keyword.Matches(line)) continue;
        if (keyword.fields > 0) {
            const std::string_view data = LineData(line, keyword.keyword.keyword().size());
            const auto count = static_cast<std::size_t>(std::count(data.begin(), data.end(), ','));
            if (count + 1 < keyword.fields) {
                Finding& f = findings.emplace_back();
                f.kind = FindingKind::Fields;
                f.line = unit.numbers[i];
                f.unit = unit.unit;
                f.keyword = keyword.keyword.keyword();
                f.count = count + 1;
                f.expected = keyword.fields;
            }
        }
        for (const std::size_t v : keyword.values) {
            const ValueSpec& value = values_[v];
            const std::optional<std::string_view> text = value.Find(line);
            if (!text) continue;
            const std::optional<std::int32_t> number = TryReadInteger(*text);
            const StatLimit* limit = limits_[v];
            if (number && (limit == nullptr || WithinLimit(*limit, *number, general))) continue;
            Finding& f = findings.emplace_back();
            f.kind = number ? FindingKind::Limit : FindingKind::Number;
            f.line = unit.numbers[i];
            f.unit = unit.unit;
            f.value = value.kind();
            f.field = value.field();
            f.rebalanced = rebalanced;
            f.text = *text;
            f.number = number.value_or(0);
            f.limit = limit;
            f.general = general;
        }
    }
}

void UnitValuesCheck::CheckPlannedRun(const CheckedUnit& unit, bool general,
                                      std::vector<Finding>& findings) {
    // The lines a run analyses: the block, and the tail when a rule takes it.
    const std::size_t analysed = rules_->TakesTail() ? unit.lines.size() : *unit.tailFrom;
    const UnitLines lines(unit.lines.first(analysed), *unit.tailFrom, unit.numbers.first(analysed));
    try {
        rules_->Analyse(lines, keepLayout_, changes_, selected_);
    } catch (const ConversionError& error) {
        // A number that cannot be read is a finding already, and the run
        // would stop at it: the unit has no new values.
        if (error.kind() == ConversionError::Kind::InvalidInteger) return;
        throw;
    }
    // A value that several rules change is written as the last one left it.
    const std::vector<ChangeRecord>& records = changes_.records;
    for (std::size_t r = records.size(); r-- > 0;) {
        const ChangeRecord& record = records[r];
        const bool changedLater = std::any_of(records.begin() + static_cast<std::ptrdiff_t>(r) + 1,
                                              records.end(), [&](const ChangeRecord& later) {
                                                  return later.index == record.index &&
                                                         later.kind == record.kind &&
                                                         SameField(later.field, record.field);
                                              });
        if (changedLater) continue;
        const StatLimit* limit = FindLimit(record.kind, record.field);
        if (limit == nullptr || WithinLimit(*limit, record.after, general)) continue;
        Finding& f = findings.emplace_back();
        f.kind = FindingKind::Limit;
        f.line = record.line;
        f.unit = unit.unit;
        f.value = record.kind;
        f.field = record.field;
        f.rebalanced = record.rebalanced;
        f.number = record.after;
        f.limit = limit;
        f.general = general;
        f.afterChange = true;
    }
}

}  // namespace unitbatch
