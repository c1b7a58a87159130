#include <windows.h>

#include <stdexcept>

#include "platform/win32/win32_text.h"
#include "run_program.h"

namespace unitbatch::testing {
namespace {

// One argument quoted so that the C runtime's parser gives it back as it was:
// backslashes are literal except before a double quote.
std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted.push_back(c);
        backslashes = 0;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::wstring Wide(const std::string& text) {
    std::optional<std::wstring> wide = WideFromUtf8(text);
    if (!wide) throw std::invalid_argument("not UTF-8: " + text);
    return *wide;
}

// An inheritable handle, closed when it goes.
class InheritedHandle {
  public:
    InheritedHandle(const std::wstring& path, DWORD access, DWORD disposition)
        : handle_(OpenFile(path, access, disposition)) {}
    // Where a standard stream goes: a file, created or emptied, a pipe whose
    // reading end is closed at once, or no handle at all.
    explicit InheritedHandle(const Destination& destination)
        : handle_(destination.kind == Destination::Kind::ClosedPipe ? ClosedPipe()
                  : destination.kind == Destination::Kind::Closed
                      ? nullptr
                      : OpenFile(destination.file.wstring(), GENERIC_WRITE, CREATE_ALWAYS)) {}
    ~InheritedHandle() {
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) ::CloseHandle(handle_);
    }
    InheritedHandle(const InheritedHandle&) = delete;
    InheritedHandle& operator=(const InheritedHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    static HANDLE OpenFile(const std::wstring& path, DWORD access, DWORD disposition) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    static HANDLE ClosedPipe() {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE reading = nullptr, writing = nullptr;
        if (!::CreatePipe(&reading, &writing, &inherit, 0)) return INVALID_HANDLE_VALUE;
        ::CloseHandle(reading);
        return writing;
    }

    HANDLE handle_;
};

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const Destination& outTo,
               const Destination& errTo) {
    std::wstring commandLine = Quoted(Wide(program));
    for (const std::string& argument : arguments) commandLine += L" " + Quoted(Wide(argument));

    const InheritedHandle in(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const InheritedHandle out(outTo);
    const InheritedHandle err(errTo);
    if (in.get() == INVALID_HANDLE_VALUE || out.get() == INVALID_HANDLE_VALUE ||
        err.get() == INVALID_HANDLE_VALUE) {  // no handle (nullptr) is what was asked for
        return -1;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          folder.wstring().c_str(), &startup, &process)) {
        return -1;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    const bool exited = ::GetExitCodeProcess(process.hProcess, &exitCode) != 0;
    ::CloseHandle(process.hProcess);
    return exited ? static_cast<int>(exitCode) : -1;
}

}  // namespace unitbatch::testing
