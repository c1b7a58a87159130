#pragma once

#include <atomic>
#include <csignal>

namespace unitbatch {

// While it exists, the signals that ask a program to end (SIGINT, SIGTERM and,
// where the system has it, SIGHUP) no longer end it at once: they set a flag
// that a run checks once per line (RunOptions::stopRequested), so that the
// run can remove its temporary file first. Afterwards EndIfReceived() ends the
// program the way the signal would have. A signal the program was started
// with ignored (nohup, a background job) stays ignored.
//
// Only one may exist at a time: a signal handler can reach nothing but
// static data, so the flag and the signal's number are static.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Set by the handler when one of the signals came.
    const std::atomic<bool>& Flag() const { return stopRequested_; }
    // The signal that came, or 0.
    int Received() const { return received_; }

    // If a signal came: puts back its default action and raises it again, so
    // that the program ends with that signal's usual status. Returns only when
    // none came.
    void EndIfReceived();

  private:
    using Handler = void (*)(int);
    static void OnSignal(int signal);
    void Restore();

    static_assert(std::atomic<bool>::is_always_lock_free,
                  "a signal handler may only touch lock-free atomics");
    // The handler's only effects. Static because a handler gets no object.
    static inline std::atomic<bool> stopRequested_{false};
    static inline volatile std::sig_atomic_t received_ = 0;

#ifdef SIGHUP
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#else
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
#endif
    static constexpr int kCount = sizeof(kSignals) / sizeof(kSignals[0]);
    Handler previous_[kCount] = {};
    bool installed_ = false;
};

}  // namespace unitbatch
