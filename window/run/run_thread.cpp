#include "run_thread.h"

#include <chrono>
#include <exception>
#include <utility>

#include "check/limit_summary.h"
#include "conversion_error.h"
#include "findings.h"
#include "platform/stop_signals.h"
#include "run/run_conversion.h"
#include "run/run_stopped.h"
#include "run_log.h"
#include "run_texts.h"

namespace unitbatch {
namespace {

// stop_ when the user stopped the run: no signal has this number.
constexpr int kStopByUser = -1;

// How often a signal to end the program is looked for while a run goes.
constexpr int kSignalWatchMs = 50;

}  // namespace

void RunOutput::Append(RunOutput&& later) {
    if (later.status) status = std::move(later.status);
    if (later.lineEnds.empty()) return;
    if (lineEnds.empty()) {
        log = std::move(later.log);
        lineEnds = std::move(later.lineEnds);
        return;
    }
    const std::size_t offset = log.size();
    log += later.log;
    for (const std::size_t end : later.lineEnds) lineEnds.push_back(offset + end);
}

// The run's observer, called on the run's thread only: it gathers what the
// run reports and passes it on in batches at most every kBatchIntervalMs. What
// the run notices (Noticed) and its new values outside the game's limits,
// stat by stat (LimitSummary), it keeps for the end of a completed run's log,
// after its last line, each line beginning with kNoticePrefix.
class RunThread::Forwarder : public RunLog {
  public:
    Forwarder(RunThread& thread, RunLogWords words)
        : RunLog(std::move(words.change)), thread_(thread), notice_(std::move(words.notice)) {
        if (!notice_) {
            notice_ = [](const Finding& finding) {
                return std::string(kNoticePrefix) + FindingMessage(finding);
            };
        }
    }

    void Noticed(const Finding& finding) override { notices_.push_back(notice_(finding)); }
    void ValueChanged(const ChangeRecord& change) override {
        RunLog::ValueChanged(change);
        limits_.Add(change);
    }

    void SetStatus(std::string_view text) override {
        batch_.status.emplace(text);
        SendWhenDue();
    }
    void AddLogLine(std::string_view line) override {
        AddToBatch(line);
        SendWhenDue();
    }

    void End(RunEnd end) {
        if (end.outcome == RunEnd::Outcome::Completed) {
            for (const std::string& notice : notices_) AddToBatch(notice);
            for (const Finding& finding : limits_.Findings()) {
                AddToBatch(notice_(finding));
            }
        }
        thread_.Post(std::move(batch_), std::move(end));
    }

  private:
    using Clock = std::chrono::steady_clock;

    void AddToBatch(std::string_view line) {
        batch_.log += line;
        batch_.lineEnds.push_back(batch_.log.size());
    }

    void SendWhenDue() {
        const Clock::time_point now = Clock::now();
        if (now - sent_ < std::chrono::milliseconds(kBatchIntervalMs)) return;
        sent_ = now;
        thread_.Post(std::exchange(batch_, RunOutput{}), std::nullopt);
    }

    RunThread& thread_;
    std::function<std::string(const Finding&)> notice_;
    RunOutput batch_;
    Clock::time_point sent_{};
    std::vector<std::string> notices_;
    LimitSummary limits_;
};

RunThread::RunThread(QObject* parent) : QObject(parent) {
    // A connection made once: a queued call of a function object made on the
    // run's thread for every delivery had its slot object freed by whichever
    // thread let go of it last, through reference counts that live in Qt's
    // library, out of ThreadSanitizer's sight.
    connect(this, &RunThread::DeliveryDue, this, &RunThread::Deliver, Qt::QueuedConnection);
    signalWatch_.setInterval(kSignalWatchMs);
    connect(&signalWatch_, &QTimer::timeout, this, [this] {
        const int signal = stopSignals_ ? stopSignals_->Received().load() : 0;
        if (signal != 0) stop_.store(signal, std::memory_order_release);
    });
}

RunThread::~RunThread() {
    if (!thread_.joinable()) return;
    Stop();
    thread_.join();
}

void RunThread::Start(const std::string& path, std::vector<ConversionSettings> rules, bool clamp,
                      FileSystem& files, RunLogWords words) {
    stop_.store(0, std::memory_order_relaxed);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = {};
        end_.reset();
        deliveryAsked_ = false;
    }
    stopSignals_ = std::make_unique<StopSignals>();
    signalWatch_.start();
    thread_ = std::thread(&RunThread::Run, this, path, std::move(rules), clamp, std::ref(files),
                          std::move(words));
}

void RunThread::Stop() { stop_.store(kStopByUser, std::memory_order_release); }

void RunThread::Finish() {
    if (thread_.joinable()) thread_.join();
    Deliver();
}

void RunThread::Run(std::string path, std::vector<ConversionSettings> rules, bool clamp,
                    FileSystem& files, RunLogWords words) {
    Forwarder forwarder(*this, std::move(words));
    RunEnd end;
    try {
        RunOptions options{true, &stop_};
        options.clamp = clamp;
        RunConversion(path, rules, forwarder, files, options);
    } catch (const RunStopped&) {
        end.outcome = RunEnd::Outcome::Stopped;
    } catch (const ConversionError& e) {
        end.outcome = RunEnd::Outcome::Failed;
        end.error = e.message();  // whole, even with a byte 0 from the unit file in it
        if (e.line()) end.errorLine = ErrorLineText(*e.line());
        end.outputInPlace = e.outputInPlace();
    } catch (const std::exception& e) {
        end.outcome = RunEnd::Outcome::Failed;
        end.error = e.what();
    }
    forwarder.End(std::move(end));
}

void RunThread::Post(RunOutput&& output, std::optional<RunEnd> end) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.Append(std::move(output));
        if (end) end_ = std::move(end);
        if (deliveryAsked_) return;
        deliveryAsked_ = true;
    }
    emit DeliveryDue();
}

void RunThread::Deliver() {
    RunOutput output;
    std::optional<RunEnd> end;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        output = std::exchange(waiting_, RunOutput{});
        end = std::exchange(end_, std::nullopt);
        deliveryAsked_ = false;
    }
    if (!output.Empty()) emit Output(output);
    if (!end) return;
    if (thread_.joinable()) thread_.join();
    signalWatch_.stop();
    // A signal to end the program ends it now that the run is over, as the
    // signal would have.
    std::unique_ptr<StopSignals> stopSignals = std::move(stopSignals_);
    stopSignals->EndIfReceived();
    stopSignals.reset();
    emit Ended(*end);
}

}  // namespace unitbatch
