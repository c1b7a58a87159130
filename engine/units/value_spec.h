#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion_settings.h"
#include "units/change_record.h"
#include "units/line_kinds.h"

namespace unitbatch {

// One number of a unit as a rule finds, reads and rewrites it: which lines
// hold it, the text its number is read from, and how a new number takes that
// text's place.
class ValueSpec {
  public:
    // One of the seed's own values (not ValueKind::Field).
    explicit ValueSpec(ValueKind kind);
    // A field of the lines of a keyword.
    explicit ValueSpec(const StatField& field);

    ValueKind kind() const noexcept { return kind_; }
    // The field, for ValueKind::Field; none otherwise.
    const StatField* field() const noexcept { return keyword_ ? &field_ : nullptr; }
    // The keyword of a field's lines.
    const LineKeyword* keyword() const noexcept { return keyword_ ? &*keyword_ : nullptr; }

    // Whether the line holds the value: a line of its kind that has its field.
    bool Holds(std::string_view line) const noexcept;
    // The text the line's number is read from, when the line holds the value
    // (Holds and NumberText at once).
    std::optional<std::string_view> Find(std::string_view line) const noexcept;
    // The text the number is read from (see the field readers), a view into
    // the line.
    std::string_view NumberText(std::string_view line) const noexcept;
    // The line's number; the conversion error when there is none.
    std::int32_t Read(std::string_view line) const;
    // Writes `value` in place of the number. Every other byte stays, but that
    // a morale line takes its normal form (the keyword as read, two blanks,
    // the value, the rest from the first comma on) unless `keepLayout`.
    void Rewrite(std::string& line, std::string_view value, bool keepLayout) const;

  private:
    ValueKind kind_;
    StatField field_;
    std::optional<LineKeyword> keyword_;
};

}  // namespace unitbatch
