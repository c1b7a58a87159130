#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unitbatch::fuzz {

// A second, deliberately plain reading of a unit file, written without the
// engine's code so that the two can be compared.

// How a line ended: CR LF, a line feed alone, or nothing (the last line).
enum class ReferenceEnd { CrLf, Lf, None };

struct ReferenceLine {
    std::string text;
    ReferenceEnd end = ReferenceEnd::None;
};

// Lines: bytes up to each line feed, the last line needing no line feed.
// Normally every carriage return is left out wherever it stands, and a byte
// 26 where a line would begin ends the input. Keeping the layout, a carriage
// return right before a line feed is part of the line's end and every other
// byte, carriage returns and byte 26 among them, is part of its line.
std::vector<ReferenceLine> ReferenceLines(std::string_view bytes, bool keepLayout);

// True when the line's first bytes, with A..Z folded, spell `keyword`.
bool HasKeyword(std::string_view line, std::string_view keyword);

// Whether a line is of the kind `keyword` names: the keywords of the kinds a
// unit has always been read by (type, ownership, category, stat_mental,
// stat_cost, rebalance_statblock) by their first bytes alone, every other
// keyword only when a byte 0..32 or the line's end follows it.
bool IsLineOf(std::string_view line, std::string_view keyword);

// The text without bytes 0..32 at either end.
std::string ReferenceTrim(std::string_view text);

// The text with A..Z folded onto a..z.
std::string ReferenceLower(std::string_view text);

// One stretch of lines: either a single line outside unit blocks, or a unit
// block from its type line up to its ownership line (or the end of input).
struct ReferenceSpan {
    std::size_t first = 0;
    std::size_t count = 0;
    bool isBlock = false;
    bool complete = false;  // a block that reached its ownership line
};

std::vector<ReferenceSpan> ReferenceSpans(const std::vector<ReferenceLine>& lines);

}  // namespace unitbatch::fuzz
