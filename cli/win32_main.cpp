#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_text.h"
#include "run_cli.h"

namespace {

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
    std::ios::sync_with_stdio(false);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    const Utf8Console console;

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::optional<std::string> argument = unitbatch::Utf8FromWide(argv[i]);
        if (!argument) {
            std::cerr << "unitbatch-cli: argument " << i << " is not valid Unicode\n";
            return 2;
        }
        arguments.push_back(std::move(*argument));
    }
    return unitbatch::cli::RunCli(arguments, std::cout, std::cerr);
}
