#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "fuzz_input.h"
#include "reference_findings.h"

namespace unitbatch::fuzz {

// The error a run must stop with, and the line it names: counted from 1, its
// text as the input has it (not as an earlier rule rewrote it), as the
// analysis reads it (a block's ownership line trimmed).
struct ReferenceError {
    ConversionError::Kind kind;
    std::string message;
    std::uint64_t lineNumber = 0;
    std::string lineText;
};

// One value in a unit's report: as the last line that holds it reads (none
// when no line does, or it does not read), and as the last rule that
// rewrote it wrote it.
struct ReferenceRecordValue {
    std::optional<std::int32_t> before;
    std::optional<std::int32_t> after;

    bool operator==(const ReferenceRecordValue&) const = default;
};

// The values a report follows: the seed's four, and the fields the rules
// change (see ReportFields).
struct ReferenceStatValues {
    ReferenceRecordValue morale;
    ReferenceRecordValue turns;
    ReferenceRecordValue cost;
    ReferenceRecordValue customBattleCost;
    std::vector<ReferenceRecordValue> fields;
};

// What the report must say of one unit block.
struct ReferenceUnit {
    std::uint64_t typeLineNumber = 0;
    std::string name;
    std::string category;   // of the block's last category line
    std::string ownership;  // the non-empty entries of its ownership line, joined by a blank
    std::vector<bool> selectedByRule;  // one per rule
    bool selected = false;             // by any rule
    ReferenceStatValues values;
    bool hasRebalancedStats = false;
    ReferenceStatValues rebalanced;
};

// The fields the rules change, each once, in the order of the first rule that
// changes each: those a report follows beside the seed's values.
std::vector<StatField> ReportFields(const std::vector<ConversionSettings>& rules);

// What a run of the line loop must give, by the reference: the error it stops
// with, or its output, its observer's events ("status:" and "log:" lines, as
// the recording observer notes them), the report's units and the findings.
struct ReferenceOutcome {
    std::optional<ReferenceError> error;
    std::string output;
    std::vector<std::string> events;
    std::vector<ReferenceUnit> units;
    std::vector<ReferenceFinding> findings;
};

ReferenceOutcome ReferenceConversion(const FuzzInput& input);

}  // namespace unitbatch::fuzz
