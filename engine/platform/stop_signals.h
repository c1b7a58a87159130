#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace unitbatch {

// While it exists, the requests to end the program no longer end it at once:
// on POSIX the signals SIGINT, SIGTERM and SIGHUP, on Windows the console's
// Ctrl+C, Ctrl+Break, closing and shutdown events. They put their signal
// number into Received(), which a run reads (RunOptions::stopRequested): a
// run checks for a stop before each unit and after every 256 KiB of other
// lines, so that it can remove its temporary file first. Afterwards
// EndIfReceived() ends the program the way the request
// would have. A signal the program was started with ignored (nohup, a
// background job; on Windows a Ctrl+C disabled for the process) stays
// ignored: no handler is installed for it.
//
// A request that comes after the run's last check, once the run has put its
// output in place, does not undo anything: the program finishes what it
// reports and then ends by it in EndIfReceived(), as a shell expects.
//
// Only one may exist at a time: a handler reaches nothing but static data.
// One file per platform implements it (platform/posix, platform/win32).
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The number of the signal that came first, or 0 while none came: SIGINT,
    // SIGTERM or SIGHUP; on Windows SIGINT for Ctrl+C, SIGBREAK for
    // Ctrl+Break and SIGTERM for a closed console or a shutdown. Stored with
    // release and read with acquire order.
    const std::atomic<int>& Received() const { return received_; }

    // Puts back the earlier handlers, then, if a signal came, ends the
    // program as that signal does: on POSIX by raising it with its default
    // action, so that a shell sees 128 + its number; on Windows with the
    // status of a program ended by Ctrl+C (STATUS_CONTROL_C_EXIT). Returns
    // only when none came; from then on a signal has its earlier effect.
    // Neither way of ending runs destructors, so `beforeEnding` (when given)
    // runs just before the end: what the process must put back first, such
    // as the code page of the console it shares with its shell.
    void EndIfReceived(const std::function<void()>& beforeEnding = {});

  private:
    // The platform's handlers and what they replaced.
    class Installed;

    static_assert(std::atomic<int>::is_always_lock_free,
                  "a signal handler may only touch lock-free atomics");
    // The handlers' only effect. Static because a handler gets no object.
    static inline std::atomic<int> received_{0};

    std::unique_ptr<Installed> installed_;
};

}  // namespace unitbatch
