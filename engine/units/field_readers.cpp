#include "units/field_readers.h"

#include "units/integer_text.h"
#include "units/text_ops.h"
#include "units/x_substr.h"

namespace unitbatch {
namespace {

// Upper and lower case read alike; the error message shows the text
// lower-cased, so the lower-cased copy is made only for it.
std::int32_t ReadField(std::string_view text) {
    if (const auto value = TryReadInteger(text)) return *value;
    return ReadInteger(LowerCase(text));
}

}  // namespace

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

std::int32_t ReadMorale(std::string_view moraleLine) { return ReadField(MoraleText(moraleLine)); }

std::int32_t ReadRecruitmentTurns(std::string_view costLine) {
    return ReadField(RecruitmentTurnsText(costLine));
}

std::int32_t ReadCost(std::string_view costLine) { return ReadField(CostText(costLine)); }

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
