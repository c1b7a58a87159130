#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unitbatch::fuzz {

// A second, deliberately plain reading of a unit file, written without the
// engine's code so that the two can be compared.
//
// Lines: bytes up to each line feed, carriage returns left out wherever they
// stand, the last line needing no line feed; a byte 26 where a line would begin
// ends the input.
std::vector<std::string> ReferenceLines(std::string_view bytes);

// True when the line's first bytes, with A..Z folded, spell `keyword`.
bool HasKeyword(const std::string& line, const char* keyword);

// The line without bytes 0..32 at either end.
std::string ReferenceTrim(const std::string& line);

// One stretch of lines: either a single line outside unit blocks, or a unit
// block from its type line up to its ownership line (or the end of input).
struct ReferenceSpan {
    std::size_t first = 0;
    std::size_t count = 0;
    bool isBlock = false;
    bool complete = false;  // a block that reached its ownership line
};

std::vector<ReferenceSpan> ReferenceSpans(const std::vector<std::string>& lines);

}  // namespace unitbatch::fuzz
