#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "change_words.h"
#include "run/run_observer.h"

namespace unitbatch {

// A run's events in the words its user reads: the status line and the log
// lines, in Russian, as the window shows them and the companion prints them.
// A front end gives them a place (SetStatus, AddLogLine). Lines are built from
// pieces, so that a front end that writes them out (the companion) never
// copies a huge type line; the default joins the pieces.
class RunLog : public RunObserver {
  public:
    // `words`: the words of the changed values' lines.
    explicit RunLog(ChangeWords words = {}) : words_(std::move(words)) {}

    void OutputCreated(std::string_view outputPath) override;
    void UnitStarted(std::string_view typeLine) override;
    void ValueChanged(const ChangeRecord& change) override;
    void Finished() override;

    // The one-line status of the run (the unit being analysed, then the end).
    virtual void SetStatus(std::string_view text) = 0;
    // One more line of the conversion log.
    virtual void AddLogLine(std::string_view line) = 0;

  protected:
    // The same, given as pieces to be joined.
    virtual void SetStatusInPieces(std::span<const std::string_view> pieces);
    virtual void AddLogLineInPieces(std::span<const std::string_view> pieces);

  private:
    void SetStatusPieces(std::initializer_list<std::string_view> pieces) {
        SetStatusInPieces(std::span<const std::string_view>(pieces.begin(), pieces.size()));
    }
    void AddLogPieces(std::initializer_list<std::string_view> pieces) {
        AddLogLineInPieces(std::span<const std::string_view>(pieces.begin(), pieces.size()));
    }

    ChangeWords words_;
    std::string joined_;  // reused for every joined text
    // The words of the last field logged, before its value.
    StatField captionField_;
    std::string caption_;
};

}  // namespace unitbatch
