#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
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
// console's earlier code page is put back at the end, as the console belongs
// to the shell that started the program.
class Utf8Console {
  public:
    Utf8Console() {
        if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
        previous_ = ::GetConsoleOutputCP();
        if (previous_ == CP_UTF8 || !::SetConsoleOutputCP(CP_UTF8)) previous_ = 0;
    }
    ~Utf8Console() {
        if (previous_ != 0) ::SetConsoleOutputCP(previous_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

  private:
    UINT previous_ = 0;
};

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
    return unitbatch::cli::RunCli(arguments, out, err);
}
