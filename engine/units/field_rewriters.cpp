#include "units/field_rewriters.h"

#include <stdexcept>

#include "units/x_substr.h"

namespace unitbatch {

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

void ReplaceNumberText(std::string& line, std::string_view numberText, std::string_view valueText) {
    if (numberText.empty()) return;
    const auto offset = static_cast<std::size_t>(numberText.data() - line.data());
    line.replace(offset, numberText.size(), valueText);
}

}  // namespace unitbatch
