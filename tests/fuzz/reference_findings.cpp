/*
 * Finds what a run must report from the raw bytes and the split lines and spans. It first maps
 * each line to the type line of the unit it belongs to, then rescans the bytes for stray carriage
 * returns and a byte 26 cut, a step skipped when the layout is kept. Findings are then made line
 * by line, followed by the loss at the cut and, when no block exists, the no-units finding.
 */
#include "reference_findings.h"

#include <algorithm>

#include "reference_fields.h"

namespace unitbatch::fuzz {
namespace {

constexpr char kCtrlZ = 26;

// Each line's stray carriage returns, the file's lines as ReferenceLines
// splits them; and what a byte 26 where a line begins cuts off.
struct RawReading {
    // One entry per line-feed-delimited line before any cut.
    std::vector<std::uint64_t> strayReturns;
    bool cut = false;
    std::uint64_t lostLines = 0;
    std::uint64_t lostBytes = 0;
};

RawReading ReadRaw(std::string_view bytes) {
    RawReading reading;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A byte 26 is only looked for where a line begins.
        if (bytes[i] == kCtrlZ) {
            const std::string_view rest = bytes.substr(i);
            reading.cut = true;
            reading.lostBytes = rest.size();
            // The rest holds at least the byte 26, so back() is defined. "\x1Aab\ncd" counts one
            // line feed plus the unended last line: 2 lines, 6 bytes.
            reading.lostLines =
                static_cast<std::uint64_t>(std::count(rest.begin(), rest.end(), '\n')) +
                (rest.back() != '\n' ? 1 : 0);
            break;
        }
        // A missing line feed is clamped to the end, so the last line ends there and i passes the
        // size; a final line feed adds no empty line.
        const std::size_t lineFeed = std::min(bytes.find('\n', i), bytes.size());
        const std::string_view line = bytes.substr(i, lineFeed - i);
        std::uint64_t returns =
            static_cast<std::uint64_t>(std::count(line.begin(), line.end(), '\r'));
        // The one before the line feed ends the line; so does the file's last
        // byte: the line is written with its line end anyway.
        if (!line.empty() && line.back() == '\r') --returns;
        reading.strayReturns.push_back(returns);
        i = lineFeed + 1;
    }
    return reading;
}

}  // namespace

std::vector<ReferenceFinding> ReferenceFindings(std::string_view bytes,
                                                const std::vector<ReferenceLine>& lines,
                                                const std::vector<ReferenceSpan>& spans,
                                                bool keepLayout, bool takesTails) {
    // The unit each line is read as part of: the index of its span's type
    // line, or none.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> unitOf(lines.size(), kNone);
    std::size_t lastComplete = kNone;
    bool anyUnit = false;
    for (const ReferenceSpan& span : spans) {
        if (span.isBlock) {
            anyUnit = true;
            for (std::size_t i = span.first; i < span.first + span.count; ++i)
                unitOf[i] = span.first;
            // An incomplete block clears the tail owner, so spans after it get no unit.
            lastComplete = span.complete ? span.first : kNone;
        } else if (takesTails && lastComplete != kNone) {
            // Only the tail's first line is given to the block.
            unitOf[span.first] = lastComplete;
        }
    }

    // With the layout kept, the empty reading yields no carriage return and no cut.
    const RawReading raw = keepLayout ? RawReading{} : ReadRaw(bytes);
    std::vector<ReferenceFinding> findings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t unit = unitOf[i];
        // The reading may be shorter than the lines, or empty.
        if (i < raw.strayReturns.size() && raw.strayReturns[i] > 0) {
            ReferenceFinding f;
            f.kind = FindingKind::CarriageReturn;
            f.line = i + 1;
            f.count = raw.strayReturns[i];
            if (unit != kNone) {
                f.unit = NameOf(lines[unit].text);
                f.unitLine = unit + 1;
            }
            findings.push_back(f);
        }
        // A type line inside a block other than its first.
        if (unit != kNone && unit != i && HasKeyword(lines[i].text, "type")) {
            ReferenceFinding f;
            f.kind = FindingKind::UnfinishedUnit;
            f.line = i + 1;
            f.unit = NameOf(lines[unit].text);
            f.unitLine = unit + 1;
            f.other = NameOf(lines[i].text);
            f.otherLine = i + 1;
            findings.push_back(f);
        }
    }
    // A lone byte 26 as the last byte loses nothing and is not reported.
    if (raw.cut && raw.lostBytes > 1) {
        ReferenceFinding f;
        f.kind = FindingKind::EndOfInput;
        // The line just past the last one read.
        f.line = lines.size() + 1;
        f.lostLines = raw.lostLines;
        f.lostBytes = raw.lostBytes;
        findings.push_back(f);
    }
    if (!anyUnit) findings.push_back(ReferenceFinding{});
    return findings;
}

std::string FindingText(const ReferenceFinding& f) {
    // Every field is printed whatever the kind, the kind as its integer value.
    return "finding " + std::to_string(static_cast<int>(f.kind)) + " at line " +
           std::to_string(f.line) + ", unit '" + f.unit + "'@" + std::to_string(f.unitLine) +
           ", other '" + f.other + "'@" + std::to_string(f.otherLine) + ", count " +
           std::to_string(f.count) + ", lost " + std::to_string(f.lostLines) + " lines " +
           std::to_string(f.lostBytes) + " bytes";
}

}  // namespace unitbatch::fuzz
