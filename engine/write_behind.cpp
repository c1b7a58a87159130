/*
 * Hands buffers to a writer thread that is started on demand, through a one-piece handoff guarded
 * by mutex_ and changed_. Submit waits for the handoff to be free, sets data_ and size_ and then
 * busy_; Run writes the piece, clears busy_ and notifies. Until a megabyte has been written
 * inline, or when no thread can be started, Submit writes on the caller's thread instead.
 */
#include "write_behind.h"

#include <system_error>

namespace unitbatch {

WriteBehind::~WriteBehind() {
    {
        // quit_ is set under the lock, so Run cannot miss it between checking its condition and
        // starting to wait.
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    // Run returns only when busy_ is clear, so a piece in hand is still written before join
    // returns.
    if (thread_.joinable()) thread_.join();
}

void WriteBehind::WaitIdle(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return !busy_; });
    // The kept error is never cleared, so every later wait raises it again.
    if (error_) std::rethrow_exception(error_);
}

bool WriteBehind::Submit(const char* data, std::size_t size) {
    constexpr std::size_t kWrittenBeforeThread = 1024 * 1024;
    // A failure to start the thread is remembered, so later calls write inline without trying
    // again.
    if (!thread_.joinable() && !noThread_ && writtenInline_ >= kWrittenBeforeThread) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            noThread_ = true;
        }
    }
    if (!thread_.joinable()) {
        sink_.Write(data, size);
        writtenInline_ += size;
        return true;
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        WaitIdle(lock);
        data_ = data;
        size_ = size;
        busy_ = true;
    }
    changed_.notify_all();
    return false;
}

void WriteBehind::Wait() {
    if (!thread_.joinable()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    WaitIdle(lock);
}

void WriteBehind::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || quit_; });
        if (!busy_) return;  // asked to quit with nothing in hand
        const char* data = data_;
        const std::size_t size = size_;
        // The lock is released during the write, so Submit and Wait can block on changed_ in the
        // meantime.
        lock.unlock();
        std::exception_ptr error;
        try {
            sink_.Write(data, size);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        // Only the first error is kept.
        if (error && !error_) error_ = error;
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace unitbatch
