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

// Raises RunStopped when a stop was asked for. Relaxed: the flag only ever
// goes from unset to set and carries no data with it.
inline void StopIfRequested(const std::atomic<bool>& stopRequested) {
    if (stopRequested.load(std::memory_order_relaxed)) Stop();
}

}  // namespace unitbatch
