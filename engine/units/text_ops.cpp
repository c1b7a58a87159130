/*
 * Byte-level text helpers: trimming bytes 0..32 from both ends, ASCII lower-casing and case-folded
 * comparison, 1-based column slicing, and joining pieces into one string. Trim and TrimInPlace
 * both build on TrimView, which only narrows a view and never copies.
 */
#include "units/text_ops.h"

namespace unitbatch {

std::string_view TrimView(std::string_view text) noexcept {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimmable(text[begin])) ++begin;
    while (end > begin && IsTrimmable(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

void TrimInPlace(std::string& text) {
    const std::string_view kept = TrimView(text);
    if (kept.size() == text.size()) return;
    // kept points into text, so this offset is the count of leading bytes dropped; the tail is
    // erased first, so the offset still marks the head's end when the head is erased.
    const size_t begin = static_cast<size_t>(kept.data() - text.data());
    text.erase(begin + kept.size());
    text.erase(0, begin);
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = LowerAscii(c);
    return result;
}

std::string_view Slice(std::string_view line, std::size_t from, std::size_t to) noexcept {
    if (from < 1) from = 1;
    if (to > line.size()) to = line.size();
    // Example: on "abcdef", from 5 and to 9 gives to 6 and the slice "ef"; from 7 on the same line
    // leaves to 6 below from, so the result is empty.
    if (to < from) return {};
    return line.substr(from - 1, to - from + 1);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    // Summing the sizes first lets one reserve cover every append.
    for (const std::string_view piece : pieces) size += piece.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) text.append(piece);
    return text;
}

}  // namespace unitbatch
