#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace unitbatch {

// Bytes 0..32 (blank, tab and every control byte) count as blank space.
constexpr bool IsTrimmable(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

constexpr char LowerAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Removes bytes 0..32 from both ends.
std::string_view TrimView(std::string_view text) noexcept;
std::string Trim(std::string_view text);
void TrimInPlace(std::string& text);

// Maps A..Z onto a..z; every other byte stays.
std::string LowerCase(std::string_view text);

// The pieces one after another. (Messages are built so: GCC 12 at -O3 warns
// falsely of overlapping copies in chains of std::string's operator+.)
std::string Joined(std::initializer_list<std::string_view> pieces);

// Bytes from column `from` through column `to` (1-based, inclusive), cut off at
// the end of the text; empty when to < from or the text is shorter than from.
// A `from` of 0 counts as 1.
std::string_view Slice(std::string_view line, std::size_t from, std::size_t to) noexcept;

// The column before `column`; 0 (no column) for columns 0 and 1, so that a
// slice up to the column before a missing comma is empty.
constexpr std::size_t ColumnBefore(std::size_t column) noexcept {
    return column == 0 ? 0 : column - 1;
}

// Compares two texts with A..Z folded onto a..z.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

}  // namespace unitbatch
