#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unitbatch::fuzz {

// Where a number's text stands in a line: [begin, end), without the bytes
// 0..32 around it (empty when there is no text).
struct NumberPlace {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::string_view In(std::string_view line) const { return line.substr(begin, end - begin); }
};

// The number rule: an optional sign and decimal digits in the 32-bit range,
// or, without a sign, one to eight hexadecimal digits after "$", "x", "X",
// "0x" or "0X" (the top bit set gives a negative number). Nothing else.
std::optional<std::int32_t> ReferenceNumber(std::string_view text);

// The seed's own places: the morale from column 12 up to the line's first
// comma; the recruitment turns from column 10 up to the first comma; the
// campaign cost between the first and the second comma. No comma where one
// is needed leaves no text.
NumberPlace MoralePlace(std::string_view line);
NumberPlace TurnsPlace(std::string_view line);
NumberPlace CostPlace(std::string_view line);

// The comment rule: a line's data is its bytes after the keyword
// (`keywordSize` bytes) up to its first ';'; its fields are the data's
// comma-separated pieces (k commas, k + 1 fields). Field `field` (from 1),
// trimmed; none when the data has fewer fields.
std::optional<NumberPlace> FieldPlace(std::string_view line, std::size_t keywordSize,
                                      std::int64_t field);
std::string_view LineData(std::string_view line, std::size_t keywordSize);
std::vector<std::string> DataFields(std::string_view line, std::size_t keywordSize);

// The unit's name: its type line's data, trimmed.
std::string NameOf(std::string_view typeLine);
// The category: the line from column 9, trimmed and lower-cased.
std::string CategoryOf(std::string_view categoryLine);
// The ownership entries: the line from column 10, lower-cased and trimmed,
// split at every comma, every blank (byte 32) left out.
std::vector<std::string> OwnershipEntriesOf(std::string_view ownershipLine);

// Whether `name` matches `pattern`: '*' any run of bytes, '?' one byte, A..Z
// and a..z alike, every other byte itself.
bool MatchesGlob(std::string_view name, std::string_view pattern);

}  // namespace unitbatch::fuzz
