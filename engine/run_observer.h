#pragma once

#include <string_view>

namespace unitbatch {

// What a conversion run reports while it works. Texts are bytes: the run's own
// words are UTF-8, unit lines are passed on exactly as read from the file. A
// text is valid only during the call: an observer that keeps it copies it.
class RunObserver {
  public:
    virtual ~RunObserver() = default;

    // The one-line status of the run (the unit being analysed, then the end).
    virtual void SetStatus(std::string_view text) = 0;
    // One more line of the conversion log.
    virtual void AddLogLine(std::string_view line) = 0;
    // Lets the user interface handle what is pending: once per unit, and
    // after every run of lines outside units (see ConvertLines).
    virtual void ProcessEvents() = 0;
};

// An observer that ignores everything.
class NullRunObserver : public RunObserver {
  public:
    void SetStatus(std::string_view) override {}
    void AddLogLine(std::string_view) override {}
    void ProcessEvents() override {}
};

}  // namespace unitbatch
