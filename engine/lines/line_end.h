#pragma once

#include <cstdint>
#include <string_view>

namespace unitbatch {

// How a line ended in the input: a carriage return and a line feed, a line
// feed alone, or nothing (the last line of a file without a final line end).
enum class LineEnd : std::uint8_t { CrLf, Lf, None };

constexpr std::string_view LineEndBytes(LineEnd end) noexcept {
    switch (end) {
        case LineEnd::CrLf:
            return "\r\n";
        case LineEnd::Lf:
            return "\n";
        case LineEnd::None:
            break;
    }
    // Empty, but with bytes to point at: a writer copies it with memcpy,
    // which must not be given a null pointer even for no bytes.
    return "";
}

}  // namespace unitbatch
