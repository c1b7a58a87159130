#include "reference_lines.h"

namespace unitbatch::fuzz {

std::vector<std::string> ReferenceLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == 26) break;
        std::string line;
        while (i < bytes.size() && bytes[i] != '\n') {
            if (bytes[i] != '\r') line += bytes[i];
            ++i;
        }
        if (i < bytes.size()) ++i;  // the line feed
        lines.push_back(line);
    }
    return lines;
}

bool HasKeyword(const std::string& line, const char* keyword) {
    std::size_t i = 0;
    for (; keyword[i] != '\0'; ++i) {
        if (i >= line.size()) return false;
        char c = line[i];
        if ('A' <= c && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != keyword[i]) return false;
    }
    return true;
}

std::string ReferenceTrim(const std::string& line) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && blank(line[begin])) ++begin;
    while (end > begin && blank(line[end - 1])) --end;
    return line.substr(begin, end - begin);
}

std::vector<ReferenceSpan> ReferenceSpans(const std::vector<std::string>& lines) {
    std::vector<ReferenceSpan> spans;
    std::size_t i = 0;
    while (i < lines.size()) {
        ReferenceSpan span;
        span.first = i;
        if (!HasKeyword(lines[i], "type")) {
            span.count = 1;
            spans.push_back(span);
            ++i;
            continue;
        }
        span.isBlock = true;
        std::size_t j = i + 1;
        while (j < lines.size() && !HasKeyword(lines[j], "ownership")) ++j;
        span.complete = j < lines.size();
        span.count = (span.complete ? j + 1 : j) - i;
        spans.push_back(span);
        i += span.count;
    }
    return spans;
}

}  // namespace unitbatch::fuzz
