#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run_observer.h"

namespace unitbatch::testing {

// Remembers everything a run reports, in order.
class RecordingObserver : public RunObserver {
  public:
    void SetStatus(std::string_view text) override {
        statuses.emplace_back(text);
        events.push_back("status:" + std::string(text));
    }
    void AddLogLine(std::string_view line) override {
        log.emplace_back(line);
        events.push_back("log:" + std::string(line));
    }
    void ProcessEvents() override { events.push_back("process"); }

    std::vector<std::string> statuses;
    std::vector<std::string> log;
    std::vector<std::string> events;
};

}  // namespace unitbatch::testing
