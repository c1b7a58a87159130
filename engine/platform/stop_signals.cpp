#include "platform/stop_signals.h"

#include <cstdlib>

namespace unitbatch {

StopSignals::StopSignals() {
    stopRequested_.store(false);
    received_ = 0;
    for (int i = 0; i < kCount; ++i) {
        previous_[i] = std::signal(kSignals[i], &StopSignals::OnSignal);
        // An ignored signal stays ignored: the user started the program so
        // that it would not be stopped by it.
        if (previous_[i] == SIG_IGN) std::signal(kSignals[i], SIG_IGN);
    }
    installed_ = true;
}

StopSignals::~StopSignals() { Restore(); }

void StopSignals::OnSignal(int signal) {
    // Nothing but lock-free stores: anything else is unsafe in a handler.
    received_ = signal;
    stopRequested_.store(true, std::memory_order_relaxed);
}

void StopSignals::Restore() {
    if (!installed_) return;
    installed_ = false;
    for (int i = 0; i < kCount; ++i) {
        if (previous_[i] != SIG_ERR) std::signal(kSignals[i], previous_[i]);
    }
}

void StopSignals::EndIfReceived() {
    const int signal = received_;
    if (signal == 0) return;
    Restore();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // The default action of these signals ends the program; should it not
    // have, end it with the status a shell gives a program ended by a signal.
    std::_Exit(128 + signal);
}

}  // namespace unitbatch
