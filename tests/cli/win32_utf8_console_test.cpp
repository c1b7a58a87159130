// The Windows companion's console code page: UTF-8 while it runs, and the
// console's own again on every way out, the console being the shell's. The
// test takes the console it has, or a new one, with standard output on it,
// in the Russian console's code page.
#include "win32_utf8_console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/stop_signals.h"
#include "win32_console_events.h"

namespace unitbatch::cli {
namespace {

using testing::ConsoleEventDispatcher;
using testing::DeliverConsoleEvent;
using testing::DeliverConsoleEventAndWait;

constexpr UINT kShellCodePage = 866;

// Added before the console's handler, and so called after it: it takes every
// event, so that none reaches the system's own handler, which would end the
// test program.
BOOL WINAPI TakeEvent(DWORD) { return TRUE; }

class Utf8ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        console_ = OpenConsoleOutput();
        if (console_ == INVALID_HANDLE_VALUE) {
            // No console, or one that cannot be written to (Wine gives a
            // program started without a terminal such a one): a new one.
            ::FreeConsole();
            ASSERT_TRUE(::AllocConsole()) << ::GetLastError();
            console_ = OpenConsoleOutput();
            ASSERT_NE(console_, INVALID_HANDLE_VALUE) << ::GetLastError();
        }
        savedOutput_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
        ::SetStdHandle(STD_OUTPUT_HANDLE, console_);
        ASSERT_TRUE(::SetConsoleOutputCP(kShellCodePage));
        ASSERT_TRUE(::SetConsoleCtrlHandler(&TakeEvent, TRUE));
    }
    void TearDown() override {
        if (console_ == INVALID_HANDLE_VALUE) return;
        ::SetConsoleCtrlHandler(&TakeEvent, FALSE);
        ::SetStdHandle(STD_OUTPUT_HANDLE, savedOutput_);
        ::CloseHandle(console_);
    }

  private:
    static HANDLE OpenConsoleOutput() {
        return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
    }

    HANDLE console_ = INVALID_HANDLE_VALUE;
    HANDLE savedOutput_ = nullptr;
};

TEST_F(Utf8ConsoleTest, Utf8WhileItLastsThenTheShellsCodePage) {
    {
        const Utf8Console console;
        EXPECT_EQ(::GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
    }
    EXPECT_EQ(::GetConsoleOutputCP(), kShellCodePage);
}

// A stop signal ends the program after its run without returning from main:
// the code page is put back first.
TEST_F(Utf8ConsoleTest, PutBackBeforeAStopSignalEndsTheProgram) {
    if (ConsoleEventDispatcher() == nullptr) GTEST_SKIP() << "no dispatch routine";
    EXPECT_EXIT(
        {
            const Utf8Console console;
            StopSignals stopSignals;
            DeliverConsoleEventAndWait(CTRL_BREAK_EVENT);
            if (::GetConsoleOutputCP() != CP_UTF8 || stopSignals.Received().load() == 0) {
                ::ExitProcess(1);
            }
            stopSignals.EndIfReceived(&Utf8Console::PutBack);
            ::ExitProcess(2);
        },
        ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT)), "");
    EXPECT_EQ(::GetConsoleOutputCP(), kShellCodePage);
}

// Ctrl+C or Ctrl+Break outside a run ends the program through the system's
// handler: the console's handler puts the code page back first, and leaves
// the event to the handlers after it. (A closed console takes the same way;
// the system would end the test program after it.)
TEST_F(Utf8ConsoleTest, PutBackByAnEventOutsideARun) {
    if (ConsoleEventDispatcher() == nullptr) GTEST_SKIP() << "no dispatch routine";
    for (const DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT}) {
        const Utf8Console console;
        ASSERT_EQ(::GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
        const HANDLE thread = DeliverConsoleEvent(event);
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(::WaitForSingleObject(thread, testing::kConsoleEventPatienceMs), WAIT_OBJECT_0);
        ::CloseHandle(thread);
        EXPECT_EQ(::GetConsoleOutputCP(), kShellCodePage) << "event " << event;
    }
}

}  // namespace
}  // namespace unitbatch::cli
