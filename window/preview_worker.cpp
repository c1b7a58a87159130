/*
 * Runs preview conversions on one background thread so the window stays responsive. Compute posts
 * a request, the thread in Work takes the newest one and runs it through RunConversion with the
 * shared stop_ flag, then posts the result back to this object's thread as a queued Computed
 * signal. At most one request waits at a time: a new Compute replaces it and raises stop_, so a
 * run in progress can end early. Results handed back through Dispose are released on the worker
 * thread, and every shared field but the atomics is guarded by mutex_.
 */
#include "preview_worker.h"

#include <exception>
#include <utility>

#include "conversion_error.h"
#include "platform/file_system.h"
#include "run/csv_report.h"
#include "run/run_conversion.h"
#include "run/run_stopped.h"
#include "run_texts.h"

namespace unitbatch {
namespace {

// Keeps the record of every unit, and counts them for the progress shown.
class Collector : public UnitReportSink {
  public:
    Collector(std::vector<UnitRecord>& units, std::atomic<std::size_t>& count,
              const std::function<void(std::size_t)>& unitRead)
        : units_(units), count_(count), unitRead_(unitRead) {}
    // Publishes the count through the atomic so it can be read without the lock, then calls the
    // hook, if set, with the same count on the worker thread.
    void AddUnit(const UnitRecord& unit) override {
        units_.push_back(unit);
        count_.store(units_.size(), std::memory_order_relaxed);
        if (unitRead_) unitRead_(units_.size());
    }

  private:
    std::vector<UnitRecord>& units_;
    std::atomic<std::size_t>& count_;
    const std::function<void(std::size_t)>& unitRead_;
};

}  // namespace

PreviewWorker::PreviewWorker(QObject* parent)
    : QObject(parent), files_(DefaultFileSystem()), thread_([this] { Work(); }) {}

PreviewWorker::~PreviewWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        waiting_.reset();
        // Raising stop_ lets a conversion in progress end early, so join need not wait for it to
        // finish.
        stop_.store(1, std::memory_order_release);
    }
    wake_.notify_one();
    thread_.join();
}

void PreviewWorker::Compute(Request request) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A newer request replaces one not yet taken, and raising stop_ ends the one being run so
        // the worker takes this one next.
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

// Releasing the result happens on the worker thread, not the caller's; the worker clears the batch
// at its next wake.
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
            // The predicate covers spurious wake-ups and a notify sent before the wait began.
            wake_.wait(lock,
                       [this] { return quit_ || waiting_.has_value() || !disposed_.empty(); });
            if (quit_) return;
            // Swapped out under the lock but cleared after it is released, so freeing results does
            // not hold up Compute.
            disposed.swap(disposed_);
            if (!waiting_) continue;  // freed when the loop goes round
            request = std::move(*waiting_);
            waiting_.reset();
            // The hook is copied under the lock; SetUnitReadHook may change it while this run uses
            // its copy.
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
        // The signal is emitted on the object's own thread through its event loop; the captured
        // shared_ptr keeps the result alive until then.
        QMetaObject::invokeMethod(
            this, [this, id, result] { emit Computed(id, result); }, Qt::QueuedConnection);
    }
}

std::shared_ptr<PreviewResult> PreviewWorker::Run(
    const Request& request, const std::function<void(std::size_t)>& unitRead) {
    auto result = std::make_shared<PreviewResult>();
    // front() requires the request to carry at least one rule.
    result->characteristic = request.rules.front().characteristic;
    result->rules = request.rules;
    result->sort = request.sort;
    unitsRead_.store(0, std::memory_order_relaxed);
    Collector collector(result->units, unitsRead_, unitRead);
    NullRunObserver observer;
    try {
        RunOptions options{false, &stop_, true, &collector};
        options.clamp = request.clamp;
        RunConversion(request.path, request.rules, observer, *files_, options);
    } catch (const RunStopped&) {
        return nullptr;
    } catch (const ConversionError& e) {
        // Unlike a stop, an error still yields a result carrying the message and the units read
        // before it.
        result->error = e.message();
        if (e.line()) result->errorLine = ErrorLineText(*e.line());
    } catch (const std::exception& e) {
        result->error = e.what();
    }
    Summarise(*result);
    return result;
}

}  // namespace unitbatch
