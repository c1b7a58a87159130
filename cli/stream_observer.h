#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "run_observer.h"

namespace unitbatch::cli {

// Prints every log line, as its bytes, followed by a newline. The status line
// is a window matter and is not printed. Lines are gathered and written in
// large pieces; Flush() writes out what is gathered (the destructor too).
class StreamObserver : public RunObserver {
  public:
    explicit StreamObserver(std::ostream& out) : out_(out) {}
    ~StreamObserver() override { Flush(); }
    StreamObserver(const StreamObserver&) = delete;
    StreamObserver& operator=(const StreamObserver&) = delete;

    void SetStatus(std::string_view) override {}
    void AddLogLine(std::string_view line) override {
        if (line.size() >= kPieceSize) {
            // A huge line (it holds the unit's type line) goes out as it is,
            // never copied.
            Flush();
            out_.write(line.data(), static_cast<std::streamsize>(line.size()));
            out_.put('\n');
            return;
        }
        pending_.append(line).push_back('\n');
        if (pending_.size() >= kPieceSize) Flush();
    }
    void ProcessEvents() override {}

    void Flush() {
        if (pending_.empty()) return;
        out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        pending_.clear();
    }

  private:
    static constexpr std::size_t kPieceSize = 256 * 1024;

    std::ostream& out_;
    std::string pending_;
};

}  // namespace unitbatch::cli
