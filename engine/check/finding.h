#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion_settings.h"
#include "units/change_record.h"
#include "units/stat_limits.h"

namespace unitbatch {

// What a check of a unit file can find: something that a run would lose, read
// otherwise than its user thinks, or write outside the game's limits. The
// words and messages the user reads are the front ends' (texts/findings.h).
enum class FindingKind : std::uint8_t {
    UnfinishedUnit,  // a type line before the unit's ownership line: two units read as one
    EndOfInput,      // a Ctrl-Z where a line begins: the rest of the file is not read
    CarriageReturn,  // carriage returns that end no line: dropped from the output
    NoOwnership,     // the input ends inside a unit
    NoUnits,         // the input holds no unit at all
    Number,          // a field that a run reads is not a number
    Limit,           // a value outside the game's limits
    DuplicateName,   // a second unit of a name
    Fields,          // a stat_pri or stat_sec line with too few fields
};

// One finding, with what its message needs. Lines count from 1. The texts are
// views valid during the call that reports the finding: a sink that keeps one
// copies it. What each kind fills in, beyond `kind` and `line`:
//   UnfinishedUnit  unit (the unit being read), other (the unit whose type
//                   line is `line`, read as part of `unit`)
//   EndOfInput      lostLines, lostBytes
//   CarriageReturn  count (the carriage returns of the line), unit when in one
//   NoOwnership     unit (`line` is its type line)
//   NoUnits         nothing (`line` is 1)
//   Number          unit, value, text, rebalanced
//   Limit           unit, value, number, limit, general, afterChange,
//                   rebalanced; units, for a run's summary of a stat
//   DuplicateName   unit (the second unit, at `line`), other (the first)
//   Fields          unit, keyword, count (the line's fields), expected
struct Finding {
    FindingKind kind = FindingKind::NoUnits;
    std::uint64_t line = 1;

    // A unit: its name (its type line's data, trimmed) and its type line.
    struct Unit {
        std::string_view name;
        std::uint64_t line = 0;  // 0: none
    };
    Unit unit;
    Unit other;

    std::uint64_t lostLines = 0;
    std::uint64_t lostBytes = 0;

    std::uint64_t count = 0;
    std::size_t expected = 0;
    std::string_view keyword;  // lower case

    // The value a Number or Limit finding is about: one of the seed's, or a
    // field (`field`, for ValueKind::Field).
    ValueKind value = ValueKind::Morale;
    const StatField* field = nullptr;
    bool rebalanced = false;  // the line is one of the unit's rebalanced stats
    std::string_view text;    // the field's text, trimmed, as read
    std::int32_t number = 0;
    const StatLimit* limit = nullptr;
    bool general = false;      // the unit is a general's (the limit's general bound applies)
    bool afterChange = false;  // the value a planned run would write
    std::uint64_t units = 1;   // how many units have such a value; `unit` is the first
};

// Where a check's findings go, one call each, in the order of their lines
// (NoUnits, which needs the whole file, last).
class FindingSink {
  public:
    virtual ~FindingSink() = default;
    virtual void Add(const Finding& finding) = 0;
};

}  // namespace unitbatch
