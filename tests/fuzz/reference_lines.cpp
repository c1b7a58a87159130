#include "reference_lines.h"

#include <algorithm>
#include <array>

namespace unitbatch::fuzz {
namespace {

constexpr std::array<std::string_view, 6> kPrefixKeywords = {
    "type", "ownership", "category", "stat_mental", "stat_cost", "rebalance_statblock"};

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::vector<ReferenceLine> ReferenceLines(std::string_view bytes, bool keepLayout) {
    std::vector<ReferenceLine> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == 26 && !keepLayout) break;
        ReferenceLine line;
        while (i < bytes.size() && bytes[i] != '\n') {
            if (bytes[i] != '\r' || keepLayout) line.text += bytes[i];
            ++i;
        }
        if (i < bytes.size()) {
            ++i;  // the line feed
            line.end = ReferenceEnd::Lf;
            if (keepLayout && !line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.end = ReferenceEnd::CrLf;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

bool HasKeyword(std::string_view line, std::string_view keyword) {
    if (line.size() < keyword.size()) return false;
    return ReferenceLower(line.substr(0, keyword.size())) == keyword;
}

bool IsLineOf(std::string_view line, std::string_view keyword) {
    if (!HasKeyword(line, keyword)) return false;
    const bool prefix =
        std::find(kPrefixKeywords.begin(), kPrefixKeywords.end(), keyword) != kPrefixKeywords.end();
    return prefix || line.size() == keyword.size() || Blank(line[keyword.size()]);
}

std::string ReferenceTrim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && Blank(text[begin])) ++begin;
    while (end > begin && Blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string ReferenceLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if ('A' <= c && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return lower;
}

std::vector<ReferenceSpan> ReferenceSpans(const std::vector<ReferenceLine>& lines) {
    std::vector<ReferenceSpan> spans;
    std::size_t i = 0;
    while (i < lines.size()) {
        ReferenceSpan span;
        span.first = i;
        if (!HasKeyword(lines[i].text, "type")) {
            span.count = 1;
            spans.push_back(span);
            ++i;
            continue;
        }
        span.isBlock = true;
        std::size_t j = i + 1;
        while (j < lines.size() && !HasKeyword(lines[j].text, "ownership")) ++j;
        span.complete = j < lines.size();
        span.count = (span.complete ? j + 1 : j) - i;
        spans.push_back(span);
        i += span.count;
    }
    return spans;
}

}  // namespace unitbatch::fuzz
