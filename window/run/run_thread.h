#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "change_words.h"
#include "conversion_settings.h"

namespace unitbatch {

class FileSystem;
class StopSignals;
struct Finding;

// The words of a run's log: the lines of the changed values, and the line of
// each finding at the end (called on the run's thread). By default the
// companion's Russian words, each finding's line kNoticePrefix and its
// FindingMessage.
struct RunLogWords {
    ChangeWords change;
    std::function<std::string(const Finding&)> notice;
};

// What a run reported since the last batch: its newest status, and its log
// lines as bytes (the engine's words in UTF-8, unit lines as read).
struct RunOutput {
    std::optional<std::string> status;
    std::string log;                    // the lines back to back
    std::vector<std::size_t> lineEnds;  // where each line ends in `log`

    bool Empty() const { return !status && lineEnds.empty(); }
    // Takes `later`'s lines after its own, and its status when it has one.
    void Append(RunOutput&& later);
};

// How a run ended.
struct RunEnd {
    enum class Outcome { Completed, Failed, Stopped };
    Outcome outcome = Outcome::Completed;
    // Failed: the error's message, whole (it may hold any byte of the file),
    // the line that caused it as "строка N: ..." when one did, and whether the
    // new file was already in place (only a failing folder sync comes after).
    std::string error;
    std::string errorLine;
    bool outputInPlace = false;
};

// A conversion run on a thread of its own. What the run reports reaches this
// object's thread in batches, about once per screen refresh and at the end
// (Output), and then how it ended (Ended); both are signalled on this
// object's thread, in that order, and nothing comes after Ended.
//
// A completed run's log ends with what the run noticed (FindingMessage) and
// its new values outside the game's limits, stat by stat, each line beginning
// with kNoticePrefix.
//
// Stop() stops the run at its next line: it removes its temporary file and an
// earlier output stays as it was. While a run goes, a closed session, a
// shutdown (SIGHUP, SIGTERM) or Ctrl-C in the terminal stops it the same way,
// and once it has ended the program ends by that signal.
class RunThread : public QObject {
    Q_OBJECT

  public:
    // Batches of output are at least this far apart.
    static constexpr int kBatchIntervalMs = 16;
    // What begins each log line of a finding of the run, after its last line.
    static constexpr char kNoticePrefix[] = "Внимание: ";

    explicit RunThread(QObject* parent = nullptr);
    // Stops a run that goes and waits for its thread; signals nothing more.
    ~RunThread() override;

    // Starts converting `path` (UTF-8) with `rules`, one after another on
    // each unit, reading and writing through `files`, which must outlive the
    // run. `clamp`: new values keep within the game's limits. Only while none
    // goes.
    void Start(const std::string& path, std::vector<ConversionSettings> rules, bool clamp,
               FileSystem& files, RunLogWords words = {});
    bool Running() const { return thread_.joinable(); }
    void Stop();
    // Nonzero once the run is asked to stop: what the run itself reads.
    const std::atomic<int>& StopRequested() const { return stop_; }
    // Waits for the run to end, and signals at once what is still to come.
    void Finish();

  signals:
    void Output(const RunOutput& output);
    void Ended(const RunEnd& end);
    // Emitted on the run's thread: a delivery waits (queued to Deliver).
    void DeliveryDue();

  private:
    class Forwarder;

    void Run(std::string path, std::vector<ConversionSettings> rules, bool clamp, FileSystem& files,
             RunLogWords words);
    // Called on the run's thread: `output` (and, at the end, `end`) joins what
    // waits to be delivered; a delivery is asked for when none is waiting.
    void Post(RunOutput&& output, std::optional<RunEnd> end);
    // Signals what waits; after the end, joins the run's thread first.
    void Deliver();

    std::thread thread_;
    // Nonzero stops the run (RunOptions::stopRequested): kStopByUser, or
    // the number of a signal that asks the program to end.
    std::atomic<int> stop_{0};
    std::unique_ptr<StopSignals> stopSignals_;
    QTimer signalWatch_;  // passes a signal from stopSignals_ on to stop_

    std::mutex mutex_;
    RunOutput waiting_;
    std::optional<RunEnd> end_;
    bool deliveryAsked_ = false;
};

}  // namespace unitbatch
