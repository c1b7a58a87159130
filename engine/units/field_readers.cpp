#include "units/field_readers.h"

#include <algorithm>
#include <optional>

#include "units/integer_text.h"
#include "units/line_fields.h"
#include "units/text_ops.h"
#include "units/x_substr.h"

namespace unitbatch {
namespace {

// Fields of a cost line start after its keyword, at column 10.
constexpr std::size_t kCostFieldsFrom = 9;
constexpr std::size_t kCustomBattleCostField = 6;

// The sixth field of a cost line's data, untrimmed; none when the line has
// fewer than six fields.
std::optional<std::string_view> CustomBattleCostField(std::string_view costLine) noexcept {
    return LineField(costLine, kCostFieldsFrom, kCustomBattleCostField);
}

}  // namespace

std::int32_t ReadField(std::string_view text) {
    if (const auto value = TryReadInteger(text)) return *value;
    return ReadInteger(LowerCase(text));
}

std::string CategoryValue(std::string_view categoryLine) {
    return LowerCase(TrimView(Slice(categoryLine, 9, categoryLine.size())));
}

std::string_view MoraleText(std::string_view moraleLine) noexcept {
    const std::size_t comma = xSubstr(moraleLine, ",", 1);
    return TrimView(Slice(moraleLine, 12, ColumnBefore(comma)));
}

std::string_view RecruitmentTurnsText(std::string_view costLine) noexcept {
    const std::size_t p1 = xSubstr(costLine, ",", 1);
    return TrimView(Slice(costLine, 10, ColumnBefore(p1)));
}

std::string_view CostText(std::string_view costLine) noexcept {
    const std::size_t p1 = xSubstr(costLine, ",", 1);
    const std::size_t p2 = xSubstr(costLine, ",", 2);
    return TrimView(Slice(costLine, p1 + 1, ColumnBefore(p2)));
}

bool HasCustomBattleCost(std::string_view costLine) noexcept {
    return CustomBattleCostField(costLine).has_value();
}

std::string_view CustomBattleCostText(std::string_view costLine) noexcept {
    const auto field = CustomBattleCostField(costLine);
    return field ? TrimView(*field) : std::string_view();
}

std::int32_t ReadMorale(std::string_view moraleLine) { return ReadField(MoraleText(moraleLine)); }

std::int32_t ReadRecruitmentTurns(std::string_view costLine) {
    return ReadField(RecruitmentTurnsText(costLine));
}

std::int32_t ReadCost(std::string_view costLine) { return ReadField(CostText(costLine)); }

std::int32_t ReadCustomBattleCost(std::string_view costLine) {
    return ReadField(CustomBattleCostText(costLine));
}

void OwnershipEntries(std::string_view ownershipLine, std::vector<std::string>& entries) {
    const std::string text = Trim(LowerCase(Slice(ownershipLine, 10, ownershipLine.size())));
    entries.clear();
    entries.emplace_back();
    for (char c : text) {
        if (c == ',') {
            entries.emplace_back();
        } else if (c != ' ') {
            entries.back().push_back(c);
        }
    }
}

std::vector<std::string> OwnershipEntries(std::string_view ownershipLine) {
    std::vector<std::string> entries;
    OwnershipEntries(ownershipLine, entries);
    return entries;
}

}  // namespace unitbatch
