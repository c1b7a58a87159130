/*
 * Reads the text of unit lines by fixed rules: where a number stands, what it reads as, how a
 * line's data splits into comma fields, and a block's name, category and ownership entries.
 * LineData cuts off the keyword and any ';' comment, and FieldPlace and DataFields both work on
 * that data. The place functions give offsets into the whole line, so a number can be read with
 * NumberPlace::In or replaced where it stands.
 */
#include "reference_fields.h"

#include <algorithm>

#include "reference_lines.h"

namespace unitbatch::fuzz {
namespace {

// Compared as unsigned, so bytes above 127 are not blank where char is signed.
bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

char Folded(char c) { return 'A' <= c && c <= 'Z' ? static_cast<char>(c + 32) : c; }

NumberPlace Trimmed(std::string_view line, std::size_t begin, std::size_t end) {
    // An empty or reversed range gives {0, 0}, not a place at begin.
    if (end <= begin) return {};
    while (begin < end && Blank(line[begin])) ++begin;
    while (end > begin && Blank(line[end - 1])) --end;
    return {begin, end};
}

std::optional<std::int32_t> Hexadecimal(std::string_view digits) {
    // Eight digits are all 32 bits hold, and leading zeros count. The final cast wraps, so
    // "FFFFFFFF" reads -1 and "80000000" the least int32.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        std::uint32_t d;
        if ('0' <= c && c <= '9') {
            d = static_cast<std::uint32_t>(c - '0');
        } else if ('a' <= c && c <= 'f') {
            d = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if ('A' <= c && c <= 'F') {
            d = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + d;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::string_view LineData(std::string_view line, std::size_t keywordSize) {
    if (keywordSize >= line.size()) return {};
    const std::string_view data = line.substr(keywordSize);
    const std::size_t comment = data.find(';');
    return comment == std::string_view::npos ? data : data.substr(0, comment);
}

std::optional<std::int32_t> ReferenceNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Hex prefixes are tried before any sign, so "-$1" fails at the digit check, and a bare "$" or
    // "0x" reads nothing.
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return Hexadecimal(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return Hexadecimal(text.substr(2));
    }
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The cap keeps a long digit run from overflowing int64 while "-2147483648" still reads;
        // the range check below rejects a positive 2^31.
        if (value > std::int64_t{1} << 31) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Starts at byte 11 whatever the keyword; a comma at or before byte 11 leaves an empty place.
NumberPlace MoralePlace(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return {};
    return Trimmed(line, 11, comma);
}

NumberPlace TurnsPlace(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return {};
    return Trimmed(line, 9, comma);
}

// Only the commas count, not the keyword: in "a,7 ,b" the place is that of "7".
NumberPlace CostPlace(std::string_view line) {
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos) return {};
    const std::size_t second = line.find(',', first + 1);
    if (second == std::string_view::npos) return {};
    return Trimmed(line, first + 1, second);
}

std::optional<NumberPlace> FieldPlace(std::string_view line, std::size_t keywordSize,
                                      std::int64_t field) {
    const std::string_view data = LineData(line, keywordSize);
    // The same clamp LineData uses, so positions in the data map back to the line.
    const std::size_t offset = keywordSize >= line.size() ? line.size() : keywordSize;
    std::size_t begin = 0;
    for (std::int64_t f = 1; f < field; ++f) {
        const std::size_t comma = data.find(',', begin);
        if (comma == std::string_view::npos) return std::nullopt;
        begin = comma + 1;
    }
    std::size_t end = data.find(',', begin);
    if (end == std::string_view::npos) end = data.size();
    const NumberPlace place = Trimmed(line, offset + begin, offset + end);
    // An empty field still gives a zero-width place where the field starts: in "stat_x 3, ,5" with
    // keyword size 6, field 2 trims to nothing and gives {9, 9}.
    return place.end > place.begin ? place : NumberPlace{offset + begin, offset + begin};
}

std::vector<std::string> DataFields(std::string_view line, std::size_t keywordSize) {
    const std::string_view data = LineData(line, keywordSize);
    // Starts with one field, so empty data gives one empty field; the pieces are not trimmed.
    std::vector<std::string> fields(1);
    for (const char c : data) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::string NameOf(std::string_view typeLine) { return ReferenceTrim(LineData(typeLine, 4)); }

std::string CategoryOf(std::string_view categoryLine) {
    return ReferenceLower(
        ReferenceTrim(categoryLine.substr(std::min<std::size_t>(8, categoryLine.size()))));
}

std::vector<std::string> OwnershipEntriesOf(std::string_view ownershipLine) {
    const std::string text = ReferenceTrim(
        ReferenceLower(ownershipLine.substr(std::min<std::size_t>(9, ownershipLine.size()))));
    // Only byte 32 is dropped inside an entry, and empty entries are kept: "a,,b," gives a, empty,
    // b, empty.
    std::vector<std::string> entries(1);
    for (const char c : text) {
        if (c == ',') {
            entries.emplace_back();
        } else if (c != ' ') {
            entries.back() += c;
        }
    }
    return entries;
}

bool MatchesGlob(std::string_view name, std::string_view pattern) {
    // reach[p]: the pattern's first p bytes match the name's bytes so far.
    std::vector<bool> reach(pattern.size() + 1, false);
    reach[0] = true;
    // Leading stars match nothing, so an empty name matches "**" but not "?".
    for (std::size_t p = 0; p < pattern.size() && pattern[p] == '*'; ++p) reach[p + 1] = true;
    for (const char n : name) {
        std::vector<bool> next(pattern.size() + 1, false);
        for (std::size_t p = 0; p < pattern.size(); ++p) {
            if (!reach[p]) continue;
            const char c = pattern[p];
            if (c == '*') {
                next[p] = true;  // the star takes this byte too
            } else if (c == '?' || Folded(c) == Folded(n)) {
                next[p + 1] = true;
            }
        }
        // A star may also take nothing.
        for (std::size_t p = 0; p < pattern.size(); ++p) {
            // Walking upward lets a run of stars pass on in one sweep. "Ab" against "a*": 'A'
            // reaches 1 and then 2 through the star; 'b' stays on the star and reaches 2 again, so
            // it matches.
            if (next[p] && pattern[p] == '*') next[p + 1] = true;
        }
        reach.swap(next);
    }
    return reach[pattern.size()];
}

}  // namespace unitbatch::fuzz
