#include <signal.h>

#include <cstdlib>

#include "platform/stop_signals.h"

namespace unitbatch {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCount = sizeof(kSignals) / sizeof(kSignals[0]);

bool IsIgnored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

class StopSignals::Installed {
  public:
    Installed() {
        struct sigaction handler {};
        handler.sa_handler = &Installed::OnSignal;
        sigemptyset(&handler.sa_mask);
        // A system call that the signal interrupts goes on (a read of the
        // input, a write of the log): the run notices the signal at its next
        // check, and nothing fails because of it.
        handler.sa_flags = SA_RESTART;
        for (int i = 0; i < kCount; ++i) {
            // Looked at before anything is installed, so that a signal the
            // program was started with ignored is never caught, not even for
            // a moment: the user started the program so that it would not be
            // stopped by it.
            if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0 || IsIgnored(previous_[i])) {
                continue;
            }
            installed_[i] = ::sigaction(kSignals[i], &handler, nullptr) == 0;
        }
    }

    ~Installed() {
        for (int i = 0; i < kCount; ++i) {
            if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
        }
    }

    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

  private:
    // Runs on whichever thread the system picks. Nothing but one lock-free
    // atomic operation, which is safe in a handler and leaves errno alone;
    // the first signal is the one that counts.
    static void OnSignal(int signal) {
        int none = 0;
        received_.compare_exchange_strong(none, signal, std::memory_order_release,
                                          std::memory_order_relaxed);
    }

    struct sigaction previous_[kCount] = {};
    bool installed_[kCount] = {};
};

StopSignals::StopSignals() {
    received_.store(0, std::memory_order_relaxed);
    installed_ = std::make_unique<Installed>();
}

StopSignals::~StopSignals() = default;

void StopSignals::EndIfReceived(const std::function<void()>& beforeEnding) {
    // The earlier handlers first: a signal that comes from now on has its
    // usual effect, so none is lost between the check and the return.
    installed_.reset();
    const int signal = received_.load(std::memory_order_acquire);
    if (signal == 0) return;
    if (beforeEnding) beforeEnding();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // The default action of these signals ends the program; should it not
    // have, end it with the status a shell gives a program ended by a signal.
    std::_Exit(128 + signal);
}

}  // namespace unitbatch
