#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>

#include "platform/io_error_messages.h"
#include "platform/temporary_name.h"
#include "platform/win32/win32_text.h"

namespace unitbatch {
namespace {

// The code that stands for "Disk full" in the message table. The system has
// no code of its own for a write that takes no bytes.
constexpr int kShortWriteCode = 101;

// The path as the Windows API takes it. A path that is not valid UTF-8, or
// that holds a byte 0 (which would end the name early and so name another
// file), is refused with the system's code for a bad name.
std::wstring WidePath(const std::string& path) {
    std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide || wide->find(L'\0') != std::wstring::npos) {
        throw IoErrorFor(ERROR_INVALID_NAME, path);
    }
    return std::move(*wide);
}

[[noreturn]] void ThrowLastError(const std::string& path) {
    throw IoErrorFor(static_cast<int>(::GetLastError()), path);
}

// Closes the handle when the owner is destroyed without closing it.
class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { Discard(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }
    // Closes the handle; false when the system reports a failure.
    bool Close() {
        const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
        return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle) != 0;
    }
    void Discard() noexcept { Close(); }

  private:
    HANDLE handle_;
};

// ReadFile and WriteFile take at most a DWORD of bytes per call.
constexpr std::size_t kMaxTransfer = std::numeric_limits<DWORD>::max() / 2;

class Win32Input : public ByteSource {
  public:
    Win32Input(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        DWORD read = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(capacity, kMaxTransfer));
        if (!::ReadFile(handle_.get(), buffer, wanted, &read, nullptr)) ThrowLastError(path_);
        return read;
    }

    // The input was only read: a failing close loses nothing.
    void Close() override { handle_.Discard(); }

  private:
    OwnedHandle handle_;
    std::string path_;
};

class Win32Output : public ByteSink {
  public:
    Win32Output(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    void Write(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD written = 0;
            const DWORD piece = static_cast<DWORD>(std::min(size, kMaxTransfer));
            if (!::WriteFile(handle_.get(), data, piece, &written, nullptr)) ThrowLastError(path_);
            // A write that succeeds without taking anything means the disk is
            // full.
            if (written == 0) throw IoErrorFor(kShortWriteCode, path_);
            data += written;
            size -= written;
        }
    }

    void Sync() override {
        if (!::FlushFileBuffers(handle_.get())) ThrowLastError(path_);
    }

    void Close() override {
        if (!handle_.Close()) ThrowLastError(path_);
    }

    void Abort() noexcept override { handle_.Discard(); }

  private:
    OwnedHandle handle_;
    std::string path_;
};

// Tries this many random names before giving up on a folder that holds
// every one of them.
constexpr int kTemporaryNameAttempts = 100;

}  // namespace

std::unique_ptr<ByteSource> Win32FileSystem::OpenInput(const std::string& path) {
    // A folder cannot be opened this way (no FILE_FLAG_BACKUP_SEMANTICS): the
    // system answers ERROR_ACCESS_DENIED, "File access denied".
    const HANDLE handle =
        ::CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) ThrowLastError(path);
    return std::make_unique<Win32Input>(handle, path);
}

TemporaryOutput Win32FileSystem::CreateTemporary(const std::string& finalPath) {
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    for (int attempt = 1;; ++attempt) {
        std::string path = TemporaryPathFor(finalPath, RandomNamePart(random));
        // CREATE_NEW never opens an existing name, nor follows a link there.
        const HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return {std::make_unique<Win32Output>(handle, path), std::move(path)};
        }
        if (::GetLastError() != ERROR_FILE_EXISTS || attempt == kTemporaryNameAttempts) {
            ThrowLastError(path);
        }
    }
}

void Win32FileSystem::Replace(const std::string& from, const std::string& to) {
    const std::wstring target = WidePath(to);
    // What the final name holds now, looked at first. A file that another
    // program holds open without allowing its deletion cannot be replaced,
    // and MoveFileExW would report that as "access denied", as if the file
    // were write-protected: asking for delete access names the real cause, a
    // sharing violation. A write-protected (read-only) file is not replaced
    // either, whatever the file system's rename would do with it.
    const HANDLE current = ::CreateFileW(
        target.c_str(), DELETE | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (current != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info{};
        const bool readOnly = ::GetFileInformationByHandle(current, &info) &&
                              (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        ::CloseHandle(current);
        if (readOnly) throw IoErrorFor(ERROR_ACCESS_DENIED, to);
    } else if (::GetLastError() == ERROR_SHARING_VIOLATION) {
        ThrowLastError(to);
    }
    if (!::MoveFileExW(WidePath(from).c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowLastError(to);
    }
}

// MOVEFILE_WRITE_THROUGH returns only once the move is on disk, folder entry
// included; Windows has no separate call to sync a folder.
void Win32FileSystem::SyncFolder(const std::string&) {}

void Win32FileSystem::Remove(const std::string& path) noexcept {
    try {
        if (std::optional<std::wstring> wide = WideFromUtf8(path)) ::DeleteFileW(wide->c_str());
    } catch (...) {
        // Out of memory for the name: the file stays, which is all that can go wrong.
    }
}

std::unique_ptr<FileSystem> DefaultFileSystem() { return std::make_unique<Win32FileSystem>(); }

}  // namespace unitbatch
