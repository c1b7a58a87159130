#include "write_behind.h"

#include <system_error>

namespace unitbatch {

WriteBehind::~WriteBehind() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WriteBehind::WaitIdle(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return !busy_; });
    if (error_) std::rethrow_exception(error_);
}

void WriteBehind::Submit(const char* data, std::size_t size) {
    if (!started_) {
        started_ = true;
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            inline_ = true;
        }
    }
    if (inline_) {
        sink_.Write(data, size);
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        WaitIdle(lock);
        data_ = data;
        size_ = size;
        busy_ = true;
    }
    changed_.notify_all();
}

void WriteBehind::Wait() {
    if (inline_ || !started_) return;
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
        lock.unlock();
        std::exception_ptr error;
        try {
            sink_.Write(data, size);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !error_) error_ = error;
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace unitbatch
