#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "run_log.h"

namespace unitbatch::cli {

// Prints every log line, as its bytes, followed by a newline. The status line
// is a window matter and is not printed. Lines are gathered and written in
// large pieces; Flush() writes out what is gathered (the destructor too).
class StreamObserver : public RunLog {
  public:
    explicit StreamObserver(std::ostream& out) : out_(out) {}
    ~StreamObserver() override { Flush(); }
    StreamObserver(const StreamObserver&) = delete;
    StreamObserver& operator=(const StreamObserver&) = delete;

    void SetStatus(std::string_view) override {}
    void AddLogLine(std::string_view line) override {
        const std::string_view pieces[] = {line};
        AddLogLineInPieces(pieces);
    }

    void Flush() {
        if (pending_.empty()) return;
        out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        pending_.clear();
    }

  protected:
    void SetStatusInPieces(std::span<const std::string_view>) override {}
    void AddLogLineInPieces(std::span<const std::string_view> pieces) override {
        for (const std::string_view piece : pieces) {
            if (piece.size() >= kPieceSize) {
                // A huge piece (the unit's type line) goes out as it is, never
                // copied.
                Flush();
                out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            } else {
                pending_.append(piece);
            }
        }
        pending_.push_back('\n');
        if (pending_.size() >= kPieceSize) Flush();
    }

  private:
    static constexpr std::size_t kPieceSize = 256 * 1024;

    std::ostream& out_;
    std::string pending_;
};

}  // namespace unitbatch::cli
