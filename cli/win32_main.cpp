#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/win32_text.h"
#include "run_cli.h"
#include "standard_stream.h"

namespace {

// The code that stands for "Disk full" in the message table. The system has
// no code of its own for a write that takes no bytes.
constexpr int kShortWriteCode = 101;

// Writes all of `size` bytes to a standard handle; 0, or the system's error
// code of the failure (a program started without the handle gets
// ERROR_INVALID_HANDLE, as for a closed stream on POSIX).
int WriteAll(DWORD standardHandle, const char* data, std::size_t size) {
    const HANDLE handle = ::GetStdHandle(standardHandle);
    while (size > 0) {
        DWORD written = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!::WriteFile(handle, data, piece, &written, nullptr)) {
            return static_cast<int>(::GetLastError());
        }
        if (written == 0) return kShortWriteCode;
        data += written;
        size -= written;
    }
    return 0;
}

bool IsConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(standardHandle), &mode) != 0;
}

// While the program runs, a console shows what it prints as UTF-8; the
// console's earlier code page is put back on every way out, as the console
// belongs to the shell that started the program: at the end of main, before
// a stop signal ends the program after its run (RunCli), and, for Ctrl+C,
// Ctrl+Break or a closed console outside a run, in a console handler of its
// own that leaves the ending to the system's handler after it. Only one may
// exist at a time: the handler reaches nothing but static data.
class Utf8Console {
  public:
    Utf8Console() {
        if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
        const UINT previous = ::GetConsoleOutputCP();
        if (previous == CP_UTF8 || !::SetConsoleOutputCP(CP_UTF8)) return;
        previous_.store(previous);
        handler_ = ::SetConsoleCtrlHandler(&Utf8Console::OnEvent, TRUE) != 0;
    }
    ~Utf8Console() {
        if (handler_) ::SetConsoleCtrlHandler(&Utf8Console::OnEvent, FALSE);
        PutBack();
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

    // Puts the earlier code page back, once.
    static void PutBack() {
        const UINT previous = previous_.exchange(0);
        if (previous != 0) ::SetConsoleOutputCP(previous);
    }

  private:
    static BOOL WINAPI OnEvent(DWORD event) {
        if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT ||
            event == CTRL_SHUTDOWN_EVENT) {
            PutBack();
        }
        return FALSE;  // the next handler, in the end the system's, ends the program
    }

    static inline std::atomic<UINT> previous_{0};  // 0: nothing to put back
    bool handler_ = false;
};

// The arguments as the companion's parser takes them. "/?" alone, a Windows
// user's way to ask for help, asks for the help.
std::vector<std::string> WindowsArguments(std::vector<std::string> arguments) {
    if (arguments.size() == 1 && arguments[0] == "/?") arguments[0] = "--help";
    return arguments;
}

}  // namespace

// Arguments arrive as UTF-16 and are handed on as UTF-8, so that any path
// reaches the file layer whatever the system's ANSI code page. Standard
// output and error carry the log's bytes unchanged: lines end with a line
// feed alone, as on every other platform, which consoles and editors show as
// line breaks, and a redirected log is the same file everywhere.
int wmain(int argc, wchar_t** argv) {
    const Utf8Console console;
    unitbatch::cli::StandardStream out(
        [](const char* data, std::size_t size) { return WriteAll(STD_OUTPUT_HANDLE, data, size); });
    unitbatch::cli::StandardStream err(
        [](const char* data, std::size_t size) { return WriteAll(STD_ERROR_HANDLE, data, size); });

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::optional<std::string> argument = unitbatch::Utf8FromWide(argv[i]);
        if (!argument) {
            err << "unitbatch-cli: argument " << i << " is not valid Unicode\n";
            return 2;
        }
        arguments.push_back(std::move(*argument));
    }
    return unitbatch::cli::RunCli(WindowsArguments(std::move(arguments)), out, err,
                                  &Utf8Console::PutBack);
}
