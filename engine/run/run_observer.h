#pragma once

#include <cstdint>
#include <string_view>

#include "check/finding.h"
#include "units/change_record.h"

namespace unitbatch {

// What a conversion run reports while it works, as events; the words a user
// reads are the front ends' (see texts/run_log.h). Texts are bytes: unit lines
// are passed on exactly as read from the file. A text or record is valid only
// during the call: an observer that keeps it copies it.
class RunObserver {
  public:
    virtual ~RunObserver() = default;

    // The output file is created (never in a dry run).
    virtual void OutputCreated(std::string_view outputPath) = 0;
    // The run is at a unit: its type line.
    virtual void UnitStarted(std::string_view typeLine) = 0;
    // The run rewrote a number.
    virtual void ValueChanged(const ChangeRecord& change) = 0;
    // The run rewrote line `line` (counted from 1) of the unit whose type line
    // is `typeLine`: `before` as read (as the run reads it: without carriage
    // returns unless the layout is kept), `after` as written. After the
    // line's ValueChanged calls.
    virtual void LineRewritten(std::uint64_t line, std::string_view typeLine,
                               std::string_view before, std::string_view after) {
        static_cast<void>(line);
        static_cast<void>(typeLine);
        static_cast<void>(before);
        static_cast<void>(after);
    }
    // The run has ended well (the output, when one is written, is in place).
    virtual void Finished() = 0;
    // The run read something otherwise than its user may think, or lost it:
    // two units read as one (FindingKind::UnfinishedUnit), the rest of the
    // file after a Ctrl-Z (EndOfInput), carriage returns left out of a line
    // (CarriageReturn), a file without units (NoUnits). Keeping the layout,
    // nothing is lost to a carriage return or a Ctrl-Z.
    virtual void Noticed(const Finding& finding) { static_cast<void>(finding); }
};

// An observer that ignores everything.
class NullRunObserver : public RunObserver {
  public:
    void OutputCreated(std::string_view) override {}
    void UnitStarted(std::string_view) override {}
    void ValueChanged(const ChangeRecord&) override {}
    void Finished() override {}
};

}  // namespace unitbatch
