#include "check/unit_values_check.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "conversion_error.h"
#include "units/field_readers.h"
#include "units/integer_text.h"
#include "units/line_fields.h"
#include "units/stat_catalogue.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

// Bit 7 of each byte of `word` that is `byte`, and no other bit.
constexpr std::uint64_t BytesEqual(std::uint64_t word, char byte) noexcept {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t x = word ^ (0x0101010101010101u * static_cast<unsigned char>(byte));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// SkipBlanks, FieldEnd and CommasFrom go 8 bytes at a time on little-endian
// processors: byte by byte, a check took 6 % more instructions (callgrind, a
// generated file of 8 MiB).

// The first byte from `at` on that is no byte 0..32; the line's end when
// there is none.
std::size_t SkipBlanks(std::string_view line, std::size_t at) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= line.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + at, sizeof word);
            // Bit 7 of each byte above 32: its low seven bits plus 95 reach
            // 128 when they are 33 or more, and a byte of 128 or more is.
            constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
            const std::uint64_t above = (((word & kLow7) + 0x5F5F5F5F5F5F5F5Fu) | word) & ~kLow7;
            if (above != 0) return at + static_cast<std::size_t>(std::countr_zero(above)) / 8;
        }
    }
    while (at < line.size() && IsTrimmable(line[at])) ++at;
    return at;
}

// Where the field that begins at `at` ends: at the next ',' or ';', or the
// line's end.
std::size_t FieldEnd(std::string_view line, std::size_t at) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= line.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + at, sizeof word);
            const std::uint64_t found = BytesEqual(word, ',') | BytesEqual(word, ';');
            if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        }
    }
    while (at < line.size() && line[at] != ',' && line[at] != ';') ++at;
    return at;
}

// The commas of a line from `at` up to its first ';' or its end.
std::size_t CommasFrom(std::string_view line, std::size_t at) noexcept {
    std::size_t commas = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= line.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + at, sizeof word);
            std::uint64_t found = BytesEqual(word, ',');
            const std::uint64_t semicolon = BytesEqual(word, ';');
            // Only the commas before the ';' count; bit 7 of a byte for each,
            // summed by a multiplication into the top byte.
            if (semicolon != 0) found &= (semicolon & (~semicolon + 1)) - 1;
            commas += static_cast<std::size_t>(((found >> 7) * 0x0101010101010101u) >> 56);
            if (semicolon != 0) return commas;
        }
    }
    for (; at < line.size() && line[at] != ';'; ++at) commas += line[at] == ',' ? 1 : 0;
    return commas;
}

// Whether two records' fields are the same (each rule has its own).
bool SameField(const StatField* a, const StatField* b) noexcept {
    return a == nullptr || b == nullptr ? a == b : *a == *b;
}

}  // namespace

UnitValuesCheck::UnitValuesCheck(std::span<const ConversionSettings> rules, bool keepLayout)
    : keepLayout_(keepLayout) {
    // The seed's own values, each read up to its commas (the morale and the
    // recruitment turns the first, the campaign cost the second; see
    // ValueText), then every field of the catalogue, then the fields the
    // rules read beyond it.
    AddValue({ValueKind::Morale, {}, 1}, kMoraleKeyword);
    AddValue({ValueKind::RecruitmentTurns, {}, 1}, kCostKeyword);
    AddValue({ValueKind::Cost, {}, 2}, kCostKeyword);
    AddValue({ValueKind::CustomBattleCost, {}, 6}, kCostKeyword);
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
        const auto before = fields.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::find(fields.begin(), before, fields[i]) != before) continue;
        AddValue({ValueKind::Field, fields[i], static_cast<std::size_t>(fields[i].field)},
                 fields[i].keyword);
    }
    keywordValues_[KeywordOf("stat_pri")].fields = kStatLineFields;
    keywordValues_[KeywordOf("stat_sec")].fields = kStatLineFields;
    keywordValues_[KeywordOf("attributes")].attributes = true;
    for (Value& value : values_) {
        value.seed = value.kind != ValueKind::Field && value.kind != ValueKind::CustomBattleCost;
        value.limit =
            FindLimit(value.kind, value.kind == ValueKind::Field ? &value.field : nullptr);
        if (value.limit == nullptr) continue;
        for (const bool general : {false, true}) {
            value.lowest[general] =
                ClampToLimit(*value.limit, std::numeric_limits<std::int32_t>::min(), general);
            value.highest[general] =
                ClampToLimit(*value.limit, std::numeric_limits<std::int32_t>::max(), general);
        }
    }
    if (!rules.empty()) rules_.emplace(rules);
}

std::size_t UnitValuesCheck::KeywordOf(std::string_view keyword) {
    for (std::size_t k = 0; k < keywords_.size(); ++k) {
        if (keywords_[k] == keyword) return k;
    }
    keywords_.Add(keyword);
    keywordValues_.emplace_back();
    return keywords_.size() - 1;
}

void UnitValuesCheck::AddValue(const Value& value, std::string_view keyword) {
    // In the order of their fields; of one field, in the order added.
    std::vector<FieldValue>& values = keywordValues_[KeywordOf(keyword)].values;
    const auto after = std::find_if(values.begin(), values.end(),
                                    [&](const FieldValue& v) { return v.field > value.number; });
    values.insert(after, {value.number, values_.size()});
    values_.push_back(value);
}

void UnitValuesCheck::EndUnit(std::span<const std::string_view> lines,
                              std::optional<std::size_t> tailFrom) {
    std::vector<Finding>& findings = *findings_;
    if (general_) {
        // The general's bounds apply: they are the narrower.
        for (std::size_t i = unitFindings_; i < findings.size(); ++i) {
            if (findings[i].kind == FindingKind::Limit) findings[i].general = true;
        }
        for (const Pending& value : pending_) {
            if (WithinLimit(*value.value->limit, value.number, true)) continue;
            Finding& f = AddFinding(FindingKind::Limit, value.line);
            f.value = value.value->kind;
            f.field = value.value->kind == ValueKind::Field ? &value.value->field : nullptr;
            f.rebalanced = value.rebalanced;
            f.text = value.text;
            f.number = value.number;
            f.limit = value.value->limit;
            f.general = true;
        }
    }
    if (tailFrom && rules_) CheckPlannedRun(lines, *tailFrom);
}

Finding& UnitValuesCheck::AddFinding(FindingKind kind, std::size_t index) {
    Finding& f = findings_->emplace_back();
    f.kind = kind;
    f.line = unit_.line + index;
    f.unit = unit_;
    return f;
}

void UnitValuesCheck::CheckLine(std::string_view line, std::size_t index, std::size_t k,
                                bool rebalanced) {
    // One pass over the line's data, the bytes after its keyword up to its
    // first ';' (see LineData): field by field to the next one a value reads,
    // its number read where it stands. Kept in locals: the findings appended
    // to could alias the members.
    const std::size_t size = line.size();
    const KeywordValues& keyword = keywordValues_[k];
    const FieldValue* const values = keyword.values.data();
    const std::size_t valueCount = keyword.values.size();
    const std::size_t required = keyword.fields;
    const Value* const all = values_.data();
    const std::size_t lineFindings = findings_->size();
    std::size_t next = 0;  // the next value to read
    std::size_t field = 1;
    std::size_t begin = keywords_[k].size();
    bool dataGoesOn = true;  // the data has field `field`, from `begin`
    while (next < valueCount) {
        const std::size_t wanted = values[next].field;
        for (; field < wanted; ++field) {
            const std::size_t end = FieldEnd(line, begin);
            if (end == size || line[end] != ',') break;
            begin = end + 1;
        }
        if (field < wanted) {
            dataGoesOn = false;
            break;
        }
        // Blanks, digits, blanks and the field's end: a plain number, as the
        // number rule reads it, compared with the value's bounds here;
        // anything else, by the rule itself (CheckValue). Every value read
        // by the rule, a check took 1.42 times the instructions (callgrind,
        // a generated file of 8 MiB).
        const std::size_t digits = SkipBlanks(line, begin);
        std::size_t after = digits;
        std::int32_t number = 0;
        while (after < size && after - digits < 9 && line[after] >= '0' && line[after] <= '9') {
            number = number * 10 + (line[after++] - '0');
        }
        std::size_t end = after;
        while (end < size && IsTrimmable(line[end])) ++end;
        const bool plain = after > digits && (end == size || line[end] == ',' || line[end] == ';');
        if (!plain) end = FieldEnd(line, end);
        const std::string_view text(line.data() + begin, end - begin);
        // The seed's values are read up to a comma, a ';' before it or not
        // (see the field readers): with the comma there, the text is the
        // field's; without it, an empty text or theirs.
        const bool comma = end < size && line[end] == ',';
        // Each value of the field; seldom more than one. The rare cases out
        // of the loop, in functions of their own: 3 % fewer instructions
        // (callgrind, 8 MiB).
        do {
            const Value& value = all[values[next].value];
            if (value.seed && !comma) {
                CheckValue(index, value, SeedText(line, value), rebalanced);
            } else if (!plain || number < value.lowest[0] || number > value.highest[0]) {
                CheckValue(index, value, text, rebalanced);
            } else if (number < value.lowest[1] || number > value.highest[1]) {
                AddPending(index, value, number, line.substr(digits, after - digits), rebalanced);
            }
        } while (++next < valueCount && values[next].field == wanted);
        if (!comma) {
            dataGoesOn = false;
            break;
        }
        ++field;
        begin = end + 1;
    }
    if (!dataGoesOn) {
        // The seed's values of fields the line does not have.
        for (; next < valueCount; ++next) {
            const Value& value = all[values[next].value];
            if (value.seed) CheckValue(index, value, SeedText(line, value), rebalanced);
        }
    } else if (required > 0) {
        field += CommasFrom(line, begin);
    }
    if (field < required) {
        // Before the line's values.
        AddFinding(FindingKind::Fields, index);
        std::rotate(findings_->begin() + static_cast<std::ptrdiff_t>(lineFindings),
                    findings_->end() - 1, findings_->end());
        Finding& f = (*findings_)[lineFindings];
        f.keyword = keywords_[k];
        f.count = field;
        f.expected = required;
    }
}

void UnitValuesCheck::AddPending(std::size_t index, const Value& value, std::int32_t number,
                                 std::string_view text, bool rebalanced) {
    pending_.push_back({index, &value, number, text, rebalanced});
}

std::string_view UnitValuesCheck::SeedText(std::string_view line, const Value& value) {
    switch (value.kind) {
        case ValueKind::Morale:
            return MoraleText(line);
        case ValueKind::RecruitmentTurns:
            return RecruitmentTurnsText(line);
        case ValueKind::Cost:
            return CostText(line);
        case ValueKind::CustomBattleCost:
        case ValueKind::Field:
            break;
    }
    return {};
}

void UnitValuesCheck::CheckValue(std::size_t index, const Value& value, std::string_view text,
                                 bool rebalanced) {
    text = TrimView(text);
    const std::optional<std::int32_t> number = TryReadInteger(text);
    if (number && (value.limit == nullptr || WithinLimit(*value.limit, *number, false))) {
        if (value.limit != nullptr && !WithinLimit(*value.limit, *number, true)) {
            AddPending(index, value, *number, text, rebalanced);
        }
        return;
    }
    Finding& f = AddFinding(number ? FindingKind::Limit : FindingKind::Number, index);
    f.value = value.kind;
    f.field = value.kind == ValueKind::Field ? &value.field : nullptr;
    f.rebalanced = rebalanced;
    f.text = text;
    f.number = number.value_or(0);
    f.limit = value.limit;
}

void UnitValuesCheck::CheckPlannedRun(std::span<const std::string_view> lines,
                                      std::size_t tailFrom) {
    // The lines a run analyses: the block, and the tail when a rule takes it.
    const std::size_t analysed = rules_->TakesTail() ? lines.size() : tailFrom;
    numbers_.resize(analysed);
    for (std::size_t i = 0; i < analysed; ++i) numbers_[i] = unit_.line + i;
    const UnitLines unit(lines.first(analysed), tailFrom, numbers_);
    try {
        rules_->Analyse(unit, keepLayout_, changes_, selected_);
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
        if (limit == nullptr || WithinLimit(*limit, record.after, general_)) continue;
        Finding& f = AddFinding(FindingKind::Limit, record.index);
        f.value = record.kind;
        f.field = record.field;
        f.rebalanced = record.rebalanced;
        f.number = record.after;
        f.limit = limit;
        f.general = general_;
        f.afterChange = true;
    }
}

}  // namespace unitbatch
