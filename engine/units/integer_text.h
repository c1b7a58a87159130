#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace unitbatch {

// Reads a 32-bit signed integer: leading blanks (byte 32 only), then either an
// optional sign and decimal digits up to the end, or, without a sign, a
// hexadecimal value of up to eight digits after "$", "x", "X", "0x" or "0X"
// (the top bit set gives a negative number). Nothing may follow the digits.
std::optional<std::int32_t> TryReadInteger(std::string_view text) noexcept;

// A plain decimal 32-bit integer: an optional sign and digits, nothing else.
std::optional<std::int32_t> TryReadDecimal(std::string_view text) noexcept;

// As TryReadInteger, but a text that is no integer raises the conversion error
// "'<text>' is not a valid integer value".
std::int32_t ReadInteger(std::string_view text);

// Plain decimal digits with a leading '-' for negative values.
std::string WriteInteger(std::int32_t value);

// The same, held in place: no string is made for it.
class IntegerText {
  public:
    IntegerText() = default;
    explicit IntegerText(std::int32_t value) noexcept {
        size_ = static_cast<std::size_t>(
            std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_);
    }
    std::string_view View() const noexcept { return {digits_, size_}; }

  private:
    char digits_[11] = {};  // "-2147483648"
    std::size_t size_ = 0;
};

}  // namespace unitbatch
