#include "units/field_rewriters.h"

#include <stdexcept>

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
    // Reading the morale has made sure there is a number between column 12 and
    // the first comma; a line without one has nothing to rewrite.
    const std::size_t comma = xSubstr(line, ",", 1);
    if (comma <= 12) {
        throw std::invalid_argument("RewriteMoraleLine: no morale before the first comma");
    }
    const std::size_t head = 11;
    const std::size_t keptFrom = comma - 1;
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

void RewriteCustomBattleCost(std::string& costLine, std::string_view valueText) {
    ReplaceNumberText(costLine, CustomBattleCostText(costLine), valueText);
}

}  // namespace unitbatch
