#pragma once

#include <string>
#include <string_view>

namespace unitbatch {

// Rewrites a morale line in place: its first 11 bytes as read, two blanks,
// the value (`valueText`), then everything from the first comma on. The line
// must have been read as a morale line (a first comma after column 12);
// std::invalid_argument otherwise, with the line unchanged.
void RewriteMoraleLine(std::string& line, std::string_view valueText);

// Rewrite one number of a cost line in place: the text its reader reads (the
// field without the bytes 0..32 around it) becomes `valueText`; the blanks
// around it and every other byte of the line stay. Meant for lines whose field
// has just been read, so that there is a number to replace.
void RewriteRecruitmentTurns(std::string& costLine, std::string_view valueText);
void RewriteCost(std::string& costLine, std::string_view valueText);
void RewriteCustomBattleCost(std::string& costLine, std::string_view valueText);

}  // namespace unitbatch
