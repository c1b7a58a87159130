#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "check/limit_summary.h"
#include "findings.h"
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

    // Prints to `diff` every line the run rewrites, as a unified diff of the
    // input at `inputPath` against the output at `outputPath`: a hunk per
    // line, without context (the lines keep their places).
    void PrintDiff(std::ostream& diff, std::string inputPath, std::string outputPath) {
        diff_ = &diff;
        diffHeader_ = "--- " + inputPath + "\n+++ " + outputPath + "\n";
    }

    // Prints to `err` what the run notices it reads otherwise than its user
    // may think, or loses, as it notices it; and, by SummariseLimits, the new
    // values outside the game's limits, stat by stat. Lines name `inputPath`
    // as --check does.
    void TellFindings(std::ostream& err, std::string inputPath) {
        err_ = &err;
        inputPath_ = std::move(inputPath);
    }
    void Noticed(const Finding& finding) override {
        if (err_ == nullptr) return;
        Flush();
        *err_ << FindingLine(inputPath_, finding) << '\n';
    }
    void ValueChanged(const ChangeRecord& change) override {
        RunLog::ValueChanged(change);
        if (err_ != nullptr) limits_.Add(change);
    }
    void SummariseLimits() {
        if (err_ == nullptr) return;
        for (const Finding& finding : limits_.Findings()) {
            *err_ << FindingLine(inputPath_, finding) << '\n';
        }
    }

    void LineRewritten(std::uint64_t line, std::string_view, std::string_view before,
                       std::string_view after) override {
        if (diff_ == nullptr) return;
        if (!diffHeader_.empty()) {
            *diff_ << diffHeader_;
            diffHeader_.clear();
        }
        *diff_ << "@@ -" << line << " +" << line << " @@\n-" << before << "\n+" << after << '\n';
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
    std::ostream* err_ = nullptr;
    std::string inputPath_;
    LimitSummary limits_;
    std::ostream* diff_ = nullptr;
    std::string diffHeader_;  // until the first hunk
};

}  // namespace unitbatch::cli
