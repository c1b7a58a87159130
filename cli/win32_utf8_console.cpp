#include "win32_utf8_console.h"

namespace unitbatch::cli {
namespace {

bool IsConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(standardHandle), &mode) != 0;
}

}  // namespace

Utf8Console::Utf8Console() {
    if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
    const UINT previous = ::GetConsoleOutputCP();
    if (previous == CP_UTF8 || !::SetConsoleOutputCP(CP_UTF8)) return;
    previous_.store(previous);
    handler_ = ::SetConsoleCtrlHandler(&Utf8Console::OnEvent, TRUE) != 0;
}

Utf8Console::~Utf8Console() {
    if (handler_) ::SetConsoleCtrlHandler(&Utf8Console::OnEvent, FALSE);
    PutBack();
}

void Utf8Console::PutBack() {
    const UINT previous = previous_.exchange(0);
    if (previous != 0) ::SetConsoleOutputCP(previous);
}

BOOL WINAPI Utf8Console::OnEvent(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT ||
        event == CTRL_SHUTDOWN_EVENT) {
        PutBack();
    }
    return FALSE;  // the next handler, in the end the system's, ends the program
}

}  // namespace unitbatch::cli
