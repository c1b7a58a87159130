#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_error.h"
#include "conversion_settings.h"
#include "reference_fields.h"

namespace unitbatch::fuzz {

// The error a run must end with, by the reference: its kind, its message and
// the line it names (an index into the file's lines).
struct ReferenceFailure {
    ConversionError::Kind kind;
    std::string message;
    std::size_t line;
};

// One number of a unit as the reference finds, reads and rewrites it.
struct ReferenceValue {
    enum class Kind { Morale, Turns, Cost, CustomBattleCost, Field };
    Kind kind = Kind::Morale;
    StatField field;  // for Kind::Field

    // Whether the line holds the value: a line of its kind, and for a field
    // (the custom-battle cost is field 6 of a cost line) one that has it.
    bool Holds(std::string_view line) const;
    NumberPlace Place(std::string_view line) const;
    // The number, read by the number rule; ReferenceFailure naming line
    // `index` when there is none.
    std::int32_t Read(std::string_view line, std::size_t index) const;
    std::optional<std::int32_t> TryRead(std::string_view line) const;
    // The line with `value` in place of its number: only the number's text
    // changes, but that a morale line becomes its first 11 bytes, two blanks,
    // the value and the rest from its first comma unless the layout is kept.
    std::string Rewritten(const std::string& line, std::int32_t value, bool keepLayout) const;
    // The log line's words between the type line and the new number.
    std::string LogMiddle() const;
};

// The values the characteristic changes, in the order a line's are rewritten.
std::vector<ReferenceValue> ChangedValues(const ConversionSettings& settings);

// A decimal number as the log and the lines show it.
std::string DecimalText(std::int64_t value);

}  // namespace unitbatch::fuzz
