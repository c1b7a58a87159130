#pragma once

#include <string>
#include <vector>

#include "run_observer.h"

namespace unitbatch::testing {

// Remembers everything a run reports, in order.
class RecordingObserver : public RunObserver {
  public:
    void SetStatus(const std::string& text) override {
        statuses.push_back(text);
        events.push_back("status:" + text);
    }
    void AddLogLine(const std::string& line) override {
        log.push_back(line);
        events.push_back("log:" + line);
    }
    void ProcessEvents() override { events.push_back("process"); }

    std::vector<std::string> statuses;
    std::vector<std::string> log;
    std::vector<std::string> events;
};

}  // namespace unitbatch::testing
