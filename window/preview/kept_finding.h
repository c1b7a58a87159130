#pragma once

#include <optional>
#include <string>

#include "check/finding.h"

namespace unitbatch {

// A finding kept past the call that reported it: its texts and the stat it
// names copied. The limit it names is the engine's table's, which lasts.
class KeptFinding {
  public:
    explicit KeptFinding(const Finding& finding);

    // The finding, its texts pointing into this object: valid while it
    // lives and is not changed.
    Finding View() const;
    FindingKind Kind() const { return finding_.kind; }
    std::uint64_t Line() const { return finding_.line; }
    // The type line of the unit it is about, 0 for none.
    std::uint64_t UnitLine() const { return finding_.unit.line; }

  private:
    Finding finding_;  // its texts and field are those below
    std::string unitName_;
    std::string otherName_;
    std::string keyword_;
    std::string text_;
    std::optional<StatField> field_;
};

}  // namespace unitbatch
