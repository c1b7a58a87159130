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
// one. The first megabyte is written by the caller as it comes: a small output
// is done before a thread would have paid for itself. An error of the sink on
// the thread is kept and raised by the next call; the pieces after it are not
// written.
class WriteBehind {
  public:
    explicit WriteBehind(ByteSink& sink) : sink_(sink) {}
    // Waits for the piece in hand, if any, and ends the thread.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Hands `data` over to be written. Waits first until the piece handed
    // before is written, raising its error. Returns true when `data` is
    // written already; otherwise its bytes must stay as they are until the
    // next Submit() or Wait() returns.
    bool Submit(const char* data, std::size_t size);
    // Waits until every piece handed over is written; raises the first error.
    void Wait();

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
    std::size_t writtenInline_ = 0;  // by the caller, before the thread started
    bool noThread_ = false;          // none could be started: the caller writes every piece
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace unitbatch
