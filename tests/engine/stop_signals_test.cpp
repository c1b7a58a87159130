// The stop signals: while installed they only set the run's stop flag; the
// handlers found before come back afterwards; ignored signals stay ignored.
#include "platform/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace unitbatch {
namespace {

// The signal number EarlierHandler last received, or 0 for none; volatile sig_atomic_t so that a
// signal handler may write it.
volatile std::sig_atomic_t earlierHandlerSaw = 0;
void EarlierHandler(int signal) { earlierHandlerSaw = signal; }

class StopSignalsTest : public ::testing::TestWithParam<int> {
  protected:
    // SetUp installs EarlierHandler as the handler that was in place before StopSignals, and saves
    // what was there; TearDown puts the saved one back, so the process keeps its own handler after
    // every parameter.
    void SetUp() override { saved_ = std::signal(GetParam(), &EarlierHandler); }
    void TearDown() override { std::signal(GetParam(), saved_); }

  private:
    void (*saved_)(int) = SIG_DFL;
};

TEST_P(StopSignalsTest, SignalOnlySetsTheFlagAndHandlersComeBack) {
    const int signal = GetParam();
    earlierHandlerSaw = 0;
    {
        StopSignals stopSignals;
        EXPECT_FALSE(stopSignals.Flag().load());
        // raise returns 0 once the signal has been handled; without that the checks that follow
        // would prove nothing.
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(stopSignals.Flag().load());
        EXPECT_EQ(stopSignals.Received(), signal);
        // Still 0: while StopSignals is installed the signal does not reach the earlier handler.
        EXPECT_EQ(earlierHandlerSaw, 0);
    }
    // StopSignals has been destroyed here, so this raise reaches EarlierHandler again.
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(earlierHandlerSaw, signal);

    StopSignals again;  // a new run starts unstopped
    EXPECT_FALSE(again.Flag().load());
    EXPECT_EQ(again.Received(), 0);
    again.EndIfReceived();  // returns: nothing came
}

TEST_P(StopSignalsTest, IgnoredSignalStaysIgnored) {
    const int signal = GetParam();
    // Set before StopSignals is built, which must leave the signal ignored.
    std::signal(signal, SIG_IGN);
    {
        StopSignals stopSignals;
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_FALSE(stopSignals.Flag().load());
    }
    // std::signal returns the handler it replaces, so this reads what StopSignals left behind;
    // TearDown then restores the original.
    EXPECT_EQ(std::signal(signal, SIG_DFL), SIG_IGN);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) {
                             // Readable instance names in test listings in place of signal
                             // numbers.
                             return std::string(info.param == SIGINT    ? "Interrupt"
                                                : info.param == SIGTERM ? "Terminate"
                                                                        : "HangUp");
                         });

}  // namespace
}  // namespace unitbatch
