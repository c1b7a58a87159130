#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "fuzz_input.h"

namespace unitbatch::fuzz {

// The error a run must stop with, and the line it names (counted from 1, as
// the analysis reads it: a block's ownership line trimmed).
struct ReferenceError {
    ConversionError::Kind kind;
    std::string message;
    std::uint64_t lineNumber = 0;
    std::string lineText;
};

// One value of the chosen characteristic in a unit's report: as the last line
// that holds it reads (none when no line does, or it does not read), and as
// the run wrote it.
struct ReferenceRecordValue {
    std::optional<std::int32_t> before;
    std::optional<std::int32_t> after;

    bool operator==(const ReferenceRecordValue&) const = default;
};

// What the report must say of one unit block.
struct ReferenceUnit {
    std::uint64_t typeLineNumber = 0;
    std::string name;
    bool selected = false;
    std::vector<ReferenceRecordValue> values;  // one per value the characteristic changes
    bool hasRebalancedStats = false;
    std::vector<ReferenceRecordValue> rebalanced;
};

// What a run of the line loop must give, by the reference: the error it stops
// with, or its output, its observer's events ("status:" and "log:" lines, as
// the recording observer notes them) and the report's units.
struct ReferenceOutcome {
    std::optional<ReferenceError> error;
    std::string output;
    std::vector<std::string> events;
    std::vector<ReferenceUnit> units;
};

ReferenceOutcome ReferenceConversion(const FuzzInput& input);

}  // namespace unitbatch::fuzz
