#pragma once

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

// Bytes from column `from` through column `to` (1-based, inclusive), cut off at
// the end of the text; empty when to < from or the text is shorter than from.
std::string_view Slice(std::string_view line, long long from, long long to) noexcept;

// Compares two texts with A..Z folded onto a..z.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

}  // namespace unitbatch
