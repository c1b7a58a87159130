#pragma once

// The console's events (Ctrl+C, Ctrl+Break, a closed console) delivered as
// the system delivers them: on a thread of their own that runs the system's
// dispatch routine (CtrlRoutine) with the event, so that every handler of the
// process is called in order, the last one added first, and the system's
// own checks apply.
#include <gtest/gtest.h>
#include <windows.h>

namespace unitbatch::testing {

// Every wait ends by then, so that a fault fails the test, not hangs it.
constexpr DWORD kConsoleEventPatienceMs = 10000;

// The system's dispatch routine; none where the system has none.
inline LPTHREAD_START_ROUTINE ConsoleEventDispatcher() {
    const HMODULE system = ::GetModuleHandleW(L"kernelbase.dll");
    if (system == nullptr) return nullptr;
    // Through a plain pointer: the address is that of a thread routine.
    return reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(::GetProcAddress(system, "CtrlRoutine")));
}

// The thread that delivers `event`; the caller closes it.
inline HANDLE DeliverConsoleEvent(DWORD event) {
    return ::CreateThread(nullptr, 0, ConsoleEventDispatcher(),
                          reinterpret_cast<void*>(DWORD_PTR{event}), 0, nullptr);
}

// Delivers `event` and waits until every handler has returned.
inline void DeliverConsoleEventAndWait(DWORD event) {
    const HANDLE thread = DeliverConsoleEvent(event);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(::WaitForSingleObject(thread, kConsoleEventPatienceMs), WAIT_OBJECT_0);
    ::CloseHandle(thread);
}

}  // namespace unitbatch::testing
