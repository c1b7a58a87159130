#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "conversion_settings.h"
#include "preview_model.h"

namespace unitbatch {

class FileSystem;

// Computes previews on a thread of its own: the engine's dry run of a file
// with its unit report and what it rewrites (never a second set of rules),
// and the engine's check of the file and of the planned run. One computation at a
// time; a newer request stops the running one at its next line and replaces
// any that waits, so the last request wins. Each finished preview is handed
// to the thread of this object by Computed(), never one that a newer request
// made stale.
class PreviewWorker : public QObject {
    Q_OBJECT

  public:
    struct Request {
        quint64 id = 0;    // handed back with the result
        std::string path;  // UTF-8, as the engine takes paths
        std::vector<ConversionSettings> rules;
        bool clamp = false;  // new values keep within the game's limits
        PreviewSort sort;
    };

    explicit PreviewWorker(QObject* parent = nullptr);
    // Stops the running computation and waits for the thread to end.
    ~PreviewWorker() override;

    void Compute(Request request);
    // Stops the running computation and drops a waiting one.
    void Cancel();
    // Frees `result` on the worker's thread, when it is the last owner.
    void Dispose(std::shared_ptr<PreviewResult> result);

    // The units the running computation has read so far.
    std::size_t UnitsRead() const { return unitsRead_.load(std::memory_order_relaxed); }
    // Computations stopped before their end by a newer request or Cancel().
    int Stopped() const { return stopped_.load(std::memory_order_relaxed); }

    // Called on the worker's thread after each unit that a computation reads,
    // with the number read so far; computations that start later call it. A
    // test holds a computation there, so that a newer request certainly
    // comes while it is under way.
    void SetUnitReadHook(std::function<void(std::size_t)> hook);

  signals:
    void Computed(quint64 id, std::shared_ptr<PreviewResult> result);

  private:
    void Work();
    // The dry run of `request`; none when it was stopped.
    std::shared_ptr<PreviewResult> Run(const Request& request,
                                       const std::function<void(std::size_t)>& unitRead);
    // Adds to `result` what the check of the file and of the planned run
    // finds; false when it was stopped.
    bool Check(const Request& request, PreviewResult& result);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> waiting_;
    std::vector<std::shared_ptr<PreviewResult>> disposed_;
    std::function<void(std::size_t)> unitReadHook_;
    bool quit_ = false;
    // Nonzero asks the running computation to stop (RunOptions::stopRequested).
    std::atomic<int> stop_{0};
    std::atomic<std::size_t> unitsRead_{0};
    std::atomic<int> stopped_{0};
    // What the computations read through, on the worker's thread alone.
    std::unique_ptr<FileSystem> files_;
    std::thread thread_;
};

}  // namespace unitbatch
