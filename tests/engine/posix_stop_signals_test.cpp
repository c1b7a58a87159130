// The stop signals: while installed they only record the signal for the run;
// the handlers found before come back afterwards; ignored signals stay
// ignored; EndIfReceived() ends the program by the signal that came.
#include <gtest/gtest.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/stop_signals.h"

namespace unitbatch {
namespace {

volatile std::sig_atomic_t earlierHandlerSaw = 0;
void EarlierHandler(int signal) { earlierHandlerSaw = signal; }

struct sigaction Disposition(int signal) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current;
}

class StopSignalsTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { saved_ = std::signal(GetParam(), &EarlierHandler); }
    void TearDown() override { std::signal(GetParam(), saved_); }

  private:
    void (*saved_)(int) = SIG_DFL;
};

// Raised on another thread, as the window's threads may get it: the number
// reaches the thread that runs the conversion.
TEST_P(StopSignalsTest, SignalIsOnlyRecordedAndHandlersComeBack) {
    const int signal = GetParam();
    earlierHandlerSaw = 0;
    {
        StopSignals stopSignals;
        EXPECT_EQ(stopSignals.Received().load(), 0);
        std::thread([&] { ASSERT_EQ(std::raise(signal), 0); }).join();
        EXPECT_EQ(stopSignals.Received().load(), signal);
        // The first signal is the one the program ends by.
        const int other = signal == SIGTERM ? SIGINT : SIGTERM;
        const struct sigaction otherBefore = Disposition(other);
        if (otherBefore.sa_handler != SIG_IGN) {
            ASSERT_EQ(std::raise(other), 0);
            EXPECT_EQ(stopSignals.Received().load(), signal);
        }
        EXPECT_EQ(earlierHandlerSaw, 0);
    }
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(earlierHandlerSaw, signal);

    StopSignals again;  // a new run starts unstopped
    EXPECT_EQ(again.Received().load(), 0);
    again.EndIfReceived();  // returns: nothing came
    earlierHandlerSaw = 0;
    ASSERT_EQ(std::raise(signal), 0);  // and the earlier handler is back
    EXPECT_EQ(earlierHandlerSaw, signal);
}

// The ignored disposition is never replaced, not even for a moment: it is
// still the very one set before, with its flags and mask.
TEST_P(StopSignalsTest, IgnoredSignalStaysIgnored) {
    const int signal = GetParam();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaddset(&ignore.sa_mask, SIGUSR1);
    ASSERT_EQ(::sigaction(signal, &ignore, nullptr), 0);
    {
        StopSignals stopSignals;
        const struct sigaction during = Disposition(signal);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
        EXPECT_TRUE(sigismember(&during.sa_mask, SIGUSR1));
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(stopSignals.Received().load(), 0);
        stopSignals.EndIfReceived();
    }
    EXPECT_EQ(Disposition(signal).sa_handler, SIG_IGN);
}

// The program ends as the signal ends it, whatever handler it had before,
// once what it must put back is put back.
TEST_P(StopSignalsTest, EndIfReceivedEndsBySignal) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            StopSignals stopSignals;
            std::raise(signal);
            stopSignals.EndIfReceived([] { std::fputs("put back\n", stderr); });
            std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "put back");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) {
                             return std::string(info.param == SIGINT    ? "Interrupt"
                                                : info.param == SIGTERM ? "Terminate"
                                                                        : "HangUp");
                         });

}  // namespace
}  // namespace unitbatch
