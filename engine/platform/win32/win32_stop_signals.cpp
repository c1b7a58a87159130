#include <windows.h>

#include <csignal>

#include "platform/stop_signals.h"

namespace unitbatch {

// The console's events go to handlers that the system runs on a thread of
// its own, one at a time, while it holds a lock that adding or removing a
// handler takes too. For a closed console or a shutdown it ends the process
// as soon as the handler returns, so that handler waits until the program
// has cleaned up and ended itself, or the stop signals went (then the run is
// over and its temporary file removed). The system's own time limit for
// those events bounds the wait.
//
// A Ctrl+C that the process was started with disabled (a process group of
// its own, or a parent that ignores it) never reaches a handler: the system
// checks that itself, so it stays ignored here as well.
class StopSignals::Installed {
  public:
    Installed() {
        ::ResetEvent(Released());
        installed_ = ::SetConsoleCtrlHandler(&Installed::OnEvent, TRUE) != 0;
    }

    ~Installed() {
        // A waiting handler goes first: removing this one waits for it.
        ::SetEvent(Released());
        if (installed_) ::SetConsoleCtrlHandler(&Installed::OnEvent, FALSE);
    }

    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

  private:
    static BOOL WINAPI OnEvent(DWORD event) {
        int signal = 0;
        switch (event) {
            case CTRL_C_EVENT:
                signal = SIGINT;
                break;
            case CTRL_BREAK_EVENT:
                signal = SIGBREAK;
                break;
            case CTRL_CLOSE_EVENT:
            case CTRL_SHUTDOWN_EVENT:
                signal = SIGTERM;
                break;
            default:  // a logoff, which may be another user's: not ours to take
                return FALSE;
        }
        int none = 0;
        received_.compare_exchange_strong(none, signal, std::memory_order_release,
                                          std::memory_order_relaxed);
        if (event == CTRL_CLOSE_EVENT || event == CTRL_SHUTDOWN_EVENT) {
            ::WaitForSingleObject(Released(), INFINITE);
        }
        return TRUE;
    }

    // Set once a run is over. Made once and kept for the life of the process,
    // so that a handler thread never waits on a closed handle.
    static HANDLE Released() {
        static const HANDLE released = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        return released;
    }

    bool installed_ = false;
};

StopSignals::StopSignals() {
    received_.store(0, std::memory_order_relaxed);
    installed_ = std::make_unique<Installed>();
}

StopSignals::~StopSignals() = default;

void StopSignals::EndIfReceived(const std::function<void()>& beforeEnding) {
    int signal = received_.load(std::memory_order_acquire);
    if (signal == 0) {
        // Removed first, then looked at again: an event that comes from now
        // on has its usual effect, so none is lost in between.
        installed_.reset();
        signal = received_.load(std::memory_order_acquire);
        if (signal == 0) return;
    }
    if (beforeEnding) beforeEnding();
    // As the system's own handler ends a program on these events. A handler
    // that waits for this is ended with the rest of the process.
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace unitbatch
