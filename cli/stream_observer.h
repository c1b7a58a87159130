#pragma once

#include <ostream>

#include "run_observer.h"

namespace unitbatch::cli {

// Prints every log line, as its bytes, followed by a newline. The status line
// is a window matter and is not printed.
class StreamObserver : public RunObserver {
  public:
    explicit StreamObserver(std::ostream& out) : out_(out) {}

    void SetStatus(const std::string&) override {}
    void AddLogLine(const std::string& line) override { out_ << line << '\n'; }
    void ProcessEvents() override {}

  private:
    std::ostream& out_;
};

}  // namespace unitbatch::cli
