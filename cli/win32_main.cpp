#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/win32_text.h"
#include "run_cli.h"
#include "standard_stream.h"
#include "win32_utf8_console.h"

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
    const unitbatch::cli::Utf8Console console;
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
                                  &unitbatch::cli::Utf8Console::PutBack);
}
