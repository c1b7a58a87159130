#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/finding.h"
#include "units/change_record.h"

namespace unitbatch {

// The new values of a run outside the game's limits, stat by stat: how many
// units got one, and the first of them. Fed with the run's change records.
class LimitSummary {
  public:
    void Add(const ChangeRecord& change);

    // A Limit finding per stat (afterChange, `units` the count, `unit` the
    // first), in the order the stats first went out of their limits; valid
    // while the summary lives and takes no more records.
    std::vector<Finding> Findings() const;

  private:
    struct Stat {
        ValueKind kind;
        StatField field;
        const StatLimit* limit;
        std::uint64_t units = 0;
        std::uint64_t lastUnit = 0;  // the type line of the last unit counted
        std::string firstName;
        std::uint64_t firstLine = 0;
        std::int32_t firstValue = 0;
        bool firstGeneral = false;
        bool rebalanced = false;
    };
    std::vector<Stat> stats_;
    // The limit of the value last added, found once for a run of records
    // of one value: FindLimit's comparisons of keywords for every record made
    // a soldiers run 2 % slower (callgrind, 8 MiB).
    ValueKind lastKind_ = ValueKind::Morale;
    const StatField* lastField_ = nullptr;
    const StatLimit* lastLimit_ = nullptr;
    bool lastKnown_ = false;
};

}  // namespace unitbatch
