#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/file_system.h"

// The real files, except that a run's first read of its input waits until
// the gate opens, or until the run is asked to stop: a test can act while a
// run is known to be under way, with its temporary output already made.
class GatedFileSystem : public unitbatch::FileSystem {
  public:
    // The read also goes on once `*stop` is nonzero (a run's stop flag).
    void ReleaseOnStop(const std::atomic<int>* stop) { stop_ = stop; }

    void Open() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

    // Waits until a run waits at the gate; false after `timeout`.
    bool WaitUntilReached(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return reached_; });
    }

    std::unique_ptr<unitbatch::ByteSource> OpenInput(const std::string& path) override {
        return std::make_unique<Source>(*this, real_->OpenInput(path));
    }
    unitbatch::TemporaryOutput CreateTemporary(const std::string& finalPath) override {
        return real_->CreateTemporary(finalPath);
    }
    void Replace(const std::string& from, const std::string& to) override {
        real_->Replace(from, to);
    }
    void SyncFolder(const std::string& folder) override { real_->SyncFolder(folder); }
    void Remove(const std::string& path) noexcept override { real_->Remove(path); }

  private:
    class Source : public unitbatch::ByteSource {
      public:
        Source(GatedFileSystem& files, std::unique_ptr<unitbatch::ByteSource> real)
            : files_(files), real_(std::move(real)) {}
        std::size_t Read(char* buffer, std::size_t capacity) override {
            if (!passed_) {
                files_.Pass();
                passed_ = true;
            }
            return real_->Read(buffer, capacity);
        }
        void Close() override { real_->Close(); }

      private:
        GatedFileSystem& files_;
        std::unique_ptr<unitbatch::ByteSource> real_;
        bool passed_ = false;
    };

    void Pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        // The stop flag is no part of the lock: it is looked at every
        // millisecond.
        while (!changed_.wait_for(lock, std::chrono::milliseconds(1), [this] {
            return open_ || (stop_ && stop_->load(std::memory_order_acquire) != 0);
        })) {
        }
    }

    std::unique_ptr<unitbatch::FileSystem> real_ = unitbatch::DefaultFileSystem();
    const std::atomic<int>* stop_ = nullptr;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool reached_ = false;
};
