#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace unitbatch {

// The data of a line whose keyword is `keywordSize` bytes long: its bytes
// after the keyword up to its first ';' or its end. Everything from the ';' on
// is a comment, never read.
std::string_view LineData(std::string_view line, std::size_t keywordSize) noexcept;

// Field `field` (counted from 1) of a line's data: its comma-separated pieces,
// untrimmed. None when the data has fewer fields; data without a comma has
// one field.
std::optional<std::string_view> DataField(std::string_view data, std::int32_t field) noexcept;

// Field `field` of the data of a line whose keyword is `keywordSize` bytes
// long, untrimmed: DataField(LineData(line, keywordSize), field), found in
// one pass that stops at the field's end.
std::optional<std::string_view> LineField(std::string_view line, std::size_t keywordSize,
                                          std::int32_t field) noexcept;

// The text a field's number is read from: the field without the bytes 0..32
// at either end, as a view into the line; empty when the line has no such
// field. Rewriting the field replaces exactly this text.
std::string_view FieldText(std::string_view line, std::size_t keywordSize,
                           std::int32_t field) noexcept;

// The unit's name: its type line's data, trimmed.
std::string_view UnitName(std::string_view typeLine) noexcept;

}  // namespace unitbatch
