#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>

#include "byte_stream.h"

namespace unitbatch {

// Writes pieces to a sink on a thread of its own, one piece at a time, so that
// the caller goes on filling its next buffer while the system copies the last
// one. The thread starts with the first piece. An error of the sink is kept
// and raised by the next call; the pieces after it are not written.
class WriteBehind {
  public:
    explicit WriteBehind(ByteSink& sink) : sink_(sink) {}
    // Waits for the piece in hand, if any, and ends the thread.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Hands `data` over to be written. Waits first until the piece handed
    // before is written, raising its error. The bytes must stay as they are
    // until the next Submit() or Wait() returns.
    void Submit(const char* data, std::size_t size);
    // Waits until every piece handed over is written; raises the first error.
    void Wait();
    // Whether a piece was ever handed over.
    bool Started() const noexcept { return started_; }

  private:
    void Run();
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    ByteSink& sink_;
    std::mutex mutex_;
    std::condition_variable changed_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool busy_ = false;  // a piece is handed over and not yet written
    bool quit_ = false;
    bool started_ = false;
    bool inline_ = false;  // no thread could be started: pieces are written by the caller
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace unitbatch
