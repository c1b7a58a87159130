#pragma once

#include <atomic>
#include <exception>

namespace unitbatch {

// Raised when a run stops because it was asked to (RunOptions::stopRequested),
// after it removed its temporary file. It is no ConversionError: nothing went
// wrong with the files, and the caller decides how the program ends.
class RunStopped : public std::exception {
  public:
    const char* what() const noexcept override { return "Run stopped"; }
};

[[noreturn, gnu::cold, gnu::noinline]] inline void Stop() { throw RunStopped(); }

// Raises RunStopped when a stop was asked for: `stopRequested` holds the
// number of the signal that asked, 0 while none did. Read with acquire order,
// the pair of the handler's release store.
inline void StopIfRequested(const std::atomic<int>& stopRequested) {
    if (stopRequested.load(std::memory_order_acquire) != 0) Stop();
}

}  // namespace unitbatch
