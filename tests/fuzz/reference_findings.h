#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "reference_lines.h"

namespace unitbatch::fuzz {

// What a run must tell its observer it read otherwise than its user may
// think, or lost: the finding's kind and line, and by kind the unit (its name
// and type line), the other unit, the count of carriage returns, and the
// lines and bytes lost.
struct ReferenceFinding {
    FindingKind kind = FindingKind::NoUnits;
    std::uint64_t line = 1;
    std::string unit;
    std::uint64_t unitLine = 0;
    std::string other;
    std::uint64_t otherLine = 0;
    std::uint64_t count = 0;
    std::uint64_t lostLines = 0;
    std::uint64_t lostBytes = 0;

    bool operator==(const ReferenceFinding&) const = default;
};

// The findings of a run over `bytes`, in the order of their lines, a line's
// carriage returns before the unit it starts inside another; then the
// Ctrl-Z's loss; then, without a unit block, that there is none:
//  - a type line inside a block (before its ownership line): two units read
//    as one, the block's (UnfinishedUnit);
//  - the carriage returns of a line that end no line: all but one right
//    before its line feed, and but one that is the file's last byte, which
//    loses nothing; with the unit whose block the line is in, or whose tail
//    when the run takes tails (CarriageReturn);
//  - a byte 26 where a line begins, with more after it: the lines and bytes
//    from it on (EndOfInput);
//  - no type line at all (NoUnits, at line 1).
// Keeping the layout, carriage returns and byte 26 lose nothing and are not
// told.
std::vector<ReferenceFinding> ReferenceFindings(std::string_view bytes,
                                                const std::vector<ReferenceLine>& lines,
                                                const std::vector<ReferenceSpan>& spans,
                                                bool keepLayout, bool takesTails);

// The finding as one line of text, for messages.
std::string FindingText(const ReferenceFinding& finding);

}  // namespace unitbatch::fuzz
