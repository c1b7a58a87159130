#pragma once

#include <string>
#include <string_view>

namespace unitbatch {

// Rewrites a morale line in place: its first 11 bytes as read, two blanks,
// the value (`valueText`), then everything from the first comma on. The line
// must have been read as a morale line (a first comma after column 12);
// std::invalid_argument otherwise, with the line unchanged.
void RewriteMoraleLine(std::string& line, std::string_view valueText);

// Replaces `numberText`, a view into `line` (the text a field reader reads,
// without the bytes 0..32 around it), by `valueText`; the blanks around it and
// every other byte of the line stay. An empty view marks no place in the line
// (the field is missing): the line stays.
void ReplaceNumberText(std::string& line, std::string_view numberText, std::string_view valueText);

}  // namespace unitbatch
