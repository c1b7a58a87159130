#include "preview_worker.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "check/file_check.h"
#include "conversion_error.h"
#include "platform/file_system.h"
#include "run/csv_report.h"
#include "run/run_conversion.h"
#include "run/run_stopped.h"
#include "run_texts.h"

namespace unitbatch {
namespace {

// Keeps the record of every unit with what the run does to it: the lines
// whose text it changes and its new values outside the game's limits; and
// counts the units for the progress shown. The run reports a unit's changes
// and rewritten lines before its record.
class Collector : public NullRunObserver, public UnitReportSink {
  public:
    Collector(PreviewResult& result, std::atomic<std::size_t>& count,
              const std::function<void(std::size_t)>& unitRead)
        : result_(result), count_(count), unitRead_(unitRead) {}

    void ValueChanged(const ChangeRecord& change) override {
        const StatLimit* limit = FindLimit(change.kind, change.field);
        if (limit == nullptr) return;
        // The last record of a value counts, as for the unit's record.
        const StatField field = change.field != nullptr ? *change.field : StatField{};
        const auto same =
            std::find_if(outside_.begin(), outside_.end(), [&](const ValueOutside& v) {
                return v.kind == change.kind && v.field == field &&
                       v.rebalanced == change.rebalanced;
            });
        if (same != outside_.end()) outside_.erase(same);
        // A value written as it was read is no change.
        if (change.after == change.before || WithinLimit(*limit, change.after, change.general)) {
            return;
        }
        outside_.push_back({change.kind, field, change.rebalanced, change.before, change.after,
                            change.general, limit,
                            !WithinLimit(*limit, change.before, change.general)});
    }
    void LineRewritten(std::uint64_t line, std::string_view typeLine, std::string_view before,
                       std::string_view after) override {
        static_cast<void>(typeLine);
        if (before == after) return;
        result_.lines.push_back({line, 0, std::string(before), std::string(after)});
        ++unitLines_;
    }
    void AddUnit(const UnitRecord& unit) override {
        result_.units.push_back(unit);
        result_.outside.push_back(std::move(outside_));
        outside_.clear();
        for (std::size_t i = result_.lines.size() - unitLines_; i < result_.lines.size(); ++i) {
            result_.lines[i].unitLine = unit.typeLineNumber;
        }
        unitLines_ = 0;
        count_.store(result_.units.size(), std::memory_order_relaxed);
        if (unitRead_) unitRead_(result_.units.size());
    }

  private:
    PreviewResult& result_;
    std::atomic<std::size_t>& count_;
    const std::function<void(std::size_t)>& unitRead_;
    std::vector<ValueOutside> outside_;  // of the unit being read
    std::size_t unitLines_ = 0;          // its lines in result_.lines
};

// Keeps every finding of a check.
class KeptFindings : public FindingSink {
  public:
    explicit KeptFindings(std::vector<KeptFinding>& findings) : findings_(findings) {}
    void Add(const Finding& finding) override { findings_.emplace_back(finding); }

  private:
    std::vector<KeptFinding>& findings_;
};

// The input of a check, which stops (RunStopped) when a stop is asked for.
class StoppableSource : public ByteSource {
  public:
    StoppableSource(ByteSource& source, const std::atomic<int>& stop)
        : source_(source), stop_(stop) {}
    std::size_t Read(char* buffer, std::size_t capacity) override {
        if (stop_.load(std::memory_order_acquire) != 0) throw RunStopped();
        return source_.Read(buffer, capacity);
    }
    void Close() override { source_.Close(); }

  private:
    ByteSource& source_;
    const std::atomic<int>& stop_;
};

}  // namespace

PreviewWorker::PreviewWorker(QObject* parent)
    : QObject(parent), files_(DefaultFileSystem()), thread_([this] { Work(); }) {}

PreviewWorker::~PreviewWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        waiting_.reset();
        stop_.store(1, std::memory_order_release);
    }
    wake_.notify_one();
    thread_.join();
}

void PreviewWorker::Compute(Request request) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = std::move(request);
        stop_.store(1, std::memory_order_release);
    }
    wake_.notify_one();
}

void PreviewWorker::Cancel() {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.reset();
    stop_.store(1, std::memory_order_release);
}

void PreviewWorker::Dispose(std::shared_ptr<PreviewResult> result) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        disposed_.push_back(std::move(result));
    }
    wake_.notify_one();
}

void PreviewWorker::SetUnitReadHook(std::function<void(std::size_t)> hook) {
    const std::lock_guard<std::mutex> lock(mutex_);
    unitReadHook_ = std::move(hook);
}

void PreviewWorker::Work() {
    for (;;) {
        Request request;
        std::function<void(std::size_t)> unitRead;
        std::vector<std::shared_ptr<PreviewResult>> disposed;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock,
                       [this] { return quit_ || waiting_.has_value() || !disposed_.empty(); });
            if (quit_) return;
            disposed.swap(disposed_);
            if (!waiting_) continue;  // freed when the loop goes round
            request = std::move(*waiting_);
            waiting_.reset();
            unitRead = unitReadHook_;
            // Taken under the lock: a request after this one stops this one.
            stop_.store(0, std::memory_order_release);
        }
        disposed.clear();
        std::shared_ptr<PreviewResult> result = Run(request, unitRead);
        if (!result) {
            stopped_.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        {
            // A result that a newer request made stale is dropped here; one
            // that goes stale after this is dropped by its id.
            const std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_ || quit_) continue;
        }
        const quint64 id = request.id;
        QMetaObject::invokeMethod(
            this, [this, id, result] { emit Computed(id, result); }, Qt::QueuedConnection);
    }
}

std::shared_ptr<PreviewResult> PreviewWorker::Run(
    const Request& request, const std::function<void(std::size_t)>& unitRead) {
    auto result = std::make_shared<PreviewResult>();
    result->characteristic = request.rules.front().characteristic;
    result->rules = request.rules;
    result->sort = request.sort;
    unitsRead_.store(0, std::memory_order_relaxed);
    Collector collector(*result, unitsRead_, unitRead);
    try {
        RunOptions options{false, &stop_, true, &collector};
        options.clamp = request.clamp;
        RunConversion(request.path, request.rules, collector, *files_, options);
    } catch (const RunStopped&) {
        return nullptr;
    } catch (const ConversionError& e) {
        result->error = e.message();
        if (e.line()) result->errorLine = ErrorLineText(*e.line());
    } catch (const std::exception& e) {
        result->error = e.what();
    }
    if (!Check(request, *result)) return nullptr;
    Summarise(*result);
    return result;
}

bool PreviewWorker::Check(const Request& request, PreviewResult& result) {
    // The planned run's values only when the run gets through: a run that
    // stops with an error writes none, and the check would stop with it.
    const std::span<const ConversionSettings> rules =
        result.error ? std::span<const ConversionSettings>() : request.rules;
    KeptFindings kept(result.findings);
    try {
        const std::unique_ptr<ByteSource> input = files_->OpenInput(request.path);
        StoppableSource source(*input, stop_);
        CheckUnitFile(source, kept, CheckOptions{rules, false});
        input->Close();
    } catch (const RunStopped&) {
        return false;
    } catch (const std::exception&) {
        // What the file cannot give the check, the run has said already.
        return true;
    }
    if (request.clamp) {
        // Each new value is kept within its limits: the check's findings of
        // the values the rules would write otherwise are not the run's.
        std::erase_if(result.findings, [](const KeptFinding& finding) {
            return finding.Kind() == FindingKind::Limit && finding.View().afterChange;
        });
    }
    return true;
}

}  // namespace unitbatch
