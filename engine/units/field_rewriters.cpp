#include "units/field_rewriters.h"

#include "units/field_readers.h"
#include "units/x_substr.h"

namespace unitbatch {
namespace {

// Replaces `numberText`, a view into `line`, by `valueText`. An empty view
// marks no place in the line (the field was missing): the line stays.
void ReplaceNumberText(std::string& line, std::string_view numberText, std::string_view valueText) {
    if (numberText.empty()) return;
    const auto offset = static_cast<std::size_t>(numberText.data() - line.data());
    line.replace(offset, numberText.size(), valueText);
}

}  // namespace

void RewriteMoraleLine(std::string& line, std::string_view valueText) {
    const int comma = xSubstr(line, ",", 1);
    // Reading the morale has already made sure there is a comma after column 12.
    const std::size_t keptFrom = comma > 0 ? static_cast<std::size_t>(comma - 1) : line.size();
    const std::size_t head = line.size() < 11 ? line.size() : 11;
    // One replacement: the two blanks and the value (short enough for the
    // string's own room, so nothing is allocated).
    std::string middle = "  ";
    middle.append(valueText);
    line.replace(head, keptFrom - head, middle);
}

void RewriteRecruitmentTurns(std::string& costLine, std::string_view valueText) {
    ReplaceNumberText(costLine, RecruitmentTurnsText(costLine), valueText);
}

void RewriteCost(std::string& costLine, std::string_view valueText) {
    ReplaceNumberText(costLine, CostText(costLine), valueText);
}

}  // namespace unitbatch
