// The stop signals on Windows: the console's events, delivered as the system
// delivers them (win32_console_events.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/stop_signals.h"
#include "recording_observer.h"
#include "run/run_conversion.h"
#include "run/run_stopped.h"
#include "temp_dir.h"
#include "win32_console_events.h"

namespace unitbatch {
namespace {

using testing::ConsoleEventDispatcher;
using testing::DeliverConsoleEvent;
using testing::DeliverConsoleEventAndWait;
using testing::kConsoleEventPatienceMs;

// The handler the process had before: it takes every event, so that none
// reaches the system's own handler, which would end the test program.
std::atomic<DWORD> earlierHandlerSaw{0};
BOOL WINAPI EarlierHandler(DWORD event) {
    earlierHandlerSaw.store(event + 1);
    return TRUE;
}

bool WaitForSignal(const StopSignals& stopSignals) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kConsoleEventPatienceMs);
    while (stopSignals.Received().load() == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct EventCase {
    const char* name;
    DWORD event;
    int signal;
};

void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class ConsoleEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (ConsoleEventDispatcher() == nullptr)
            GTEST_SKIP() << "the system's dispatch routine is not there";
        earlierHandlerSaw.store(0);
        ASSERT_TRUE(::SetConsoleCtrlHandler(&EarlierHandler, TRUE));
    }
    void TearDown() override { ::SetConsoleCtrlHandler(&EarlierHandler, FALSE); }
};

class ConsoleEventCaseTest : public ConsoleEventTest,
                             public ::testing::WithParamInterface<EventCase> {};

const EventCase kCtrlC{"CtrlC", CTRL_C_EVENT, SIGINT};
const EventCase kCtrlBreak{"CtrlBreak", CTRL_BREAK_EVENT, SIGBREAK};
const EventCase kClose{"Close", CTRL_CLOSE_EVENT, SIGTERM};

std::string CaseName(const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; }

using ConsoleKeyTest = ConsoleEventCaseTest;

// Ctrl+C and Ctrl+Break are only recorded; the process goes on, and the
// earlier handler gets the events again once the stop signals are gone.
TEST_P(ConsoleKeyTest, EventIsOnlyRecordedAndHandlersComeBack) {
    const EventCase& c = GetParam();
    {
        StopSignals stopSignals;
        EXPECT_EQ(stopSignals.Received().load(), 0);
        DeliverConsoleEventAndWait(c.event);
        EXPECT_EQ(stopSignals.Received().load(), c.signal);
        DeliverConsoleEventAndWait(c.event == CTRL_C_EVENT ? CTRL_BREAK_EVENT : CTRL_C_EVENT);
        EXPECT_EQ(stopSignals.Received().load(), c.signal);  // the first one counts
        EXPECT_EQ(earlierHandlerSaw.load(), 0u);
    }
    DeliverConsoleEventAndWait(c.event);
    EXPECT_EQ(earlierHandlerSaw.load(), c.event + 1);

    StopSignals again;  // a new run starts unstopped
    EXPECT_EQ(again.Received().load(), 0);
    again.EndIfReceived();  // returns: nothing came
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsoleKeyTest, ::testing::Values(kCtrlC, kCtrlBreak), CaseName);

// For a closed console the system ends the process once the handler returns,
// so the handler holds it until the program has cleaned up: it returns when
// the stop signals go, and never before.
TEST_F(ConsoleEventTest, ClosingWaitsUntilTheRunIsOver) {
    HANDLE thread = nullptr;
    {
        StopSignals stopSignals;
        thread = DeliverConsoleEvent(CTRL_CLOSE_EVENT);
        ASSERT_NE(thread, nullptr);
        ASSERT_TRUE(WaitForSignal(stopSignals));
        EXPECT_EQ(stopSignals.Received().load(), SIGTERM);
        EXPECT_EQ(::WaitForSingleObject(thread, 200), static_cast<DWORD>(WAIT_TIMEOUT));
    }
    EXPECT_EQ(::WaitForSingleObject(thread, kConsoleEventPatienceMs), WAIT_OBJECT_0);
    ::CloseHandle(thread);
    EXPECT_EQ(earlierHandlerSaw.load(), 0u);
}

// A Ctrl+C that the process was started with disabled (here: disabled
// before the stop signals come) never reaches them.
TEST_F(ConsoleEventTest, DisabledCtrlCStaysIgnored) {
    ASSERT_TRUE(::SetConsoleCtrlHandler(nullptr, TRUE));
    {
        StopSignals stopSignals;
        DeliverConsoleEventAndWait(CTRL_C_EVENT);
        EXPECT_EQ(stopSignals.Received().load(), 0);
    }
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    EXPECT_EQ(earlierHandlerSaw.load(), 0u);
}

// Ctrl+Break part-way through a run: the run stops at its next line, removes
// its temporary file and keeps the earlier output, as on POSIX.
TEST_F(ConsoleEventTest, CtrlBreakStopsTheRunWhichCleansUp) {
    class BreakingObserver : public testing::RecordingObserver {
      public:
        void AddLogLine(std::string_view line) override {
            RecordingObserver::AddLogLine(line);
            if (log.size() == 2) DeliverConsoleEventAndWait(CTRL_BREAK_EVENT);
        }
    };
    testing::TempDir dir;
    const std::string input = dir.File("export_descr_unit.txt");
    const std::string output = dir.File("_new_export_descr_unit.txt");
    std::string units;
    for (int i = 0; i < 5; ++i) {
        units += "type u" + std::to_string(i) + "\nstat_mental 5, 1\nownership a\n";
    }
    testing::WriteFile(input, units);
    testing::WriteFile(output, "earlier\r\n");
    BreakingObserver observer;
    {
        StopSignals stopSignals;
        EXPECT_THROW(RunConversion(input, ConversionSettings{}, observer,
                                   RunOptions{false, &stopSignals.Received()}),
                     RunStopped);
        EXPECT_EQ(stopSignals.Received().load(), SIGBREAK);
    }
    EXPECT_EQ(observer.log.size(), 2u);  // no unit after the one that saw the event
    EXPECT_EQ(dir.Names(),
              (std::set<std::string>{"export_descr_unit.txt", "_new_export_descr_unit.txt"}));
    EXPECT_EQ(testing::ReadFile(output), "earlier\r\n");
    EXPECT_EQ(earlierHandlerSaw.load(), 0u);
}

using ConsoleEndTest = ConsoleEventCaseTest;

// The program ends as the system's own handler ends it on these events,
// once what it must put back is put back; a handler that waits (a closed
// console) does not keep it.
TEST_P(ConsoleEndTest, EndIfReceivedEndsLikeCtrlC) {
    const EventCase& c = GetParam();
    EXPECT_EXIT(
        {
            StopSignals stopSignals;
            const HANDLE thread = DeliverConsoleEvent(c.event);
            if (thread == nullptr || !WaitForSignal(stopSignals)) ::ExitProcess(1);
            stopSignals.EndIfReceived([] {
                std::fputs("put back\n", stderr);
                std::fflush(stderr);
            });
            ::ExitProcess(2);
        },
        ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "put back");
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleEndTest, ::testing::Values(kCtrlC, kCtrlBreak, kClose),
                         CaseName);

}  // namespace
}  // namespace unitbatch
