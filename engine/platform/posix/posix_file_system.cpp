#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/io_error_messages.h"
#include "platform/temporary_name.h"

namespace unitbatch {
namespace {

class PosixInput : public ByteSource {
  public:
    PosixInput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixInput() override {
        if (fd_ >= 0) ::close(fd_);
    }

    std::size_t Read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, capacity);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) throw IoErrorFor(errno, path_);
        }
    }

    void Close() override {
        if (fd_ < 0) return;
        const int fd = fd_;
        fd_ = -1;
        // The input was only read: a failing close loses nothing.
        ::close(fd);
    }

  private:
    int fd_;
    std::string path_;
};

// fsync() that retries when interrupted. EINVAL means the file system offers
// no syncing for this file: there is nothing more to make durable.
void SyncOrThrow(int fd, const std::string& path) {
    while (::fsync(fd) != 0) {
        if (errno == EINVAL) return;
        if (errno != EINTR) throw IoErrorFor(errno, path);
    }
}

class PosixOutput : public ByteSink {
  public:
    PosixOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixOutput() override { Abort(); }

    void Write(const char* data, std::size_t size) override {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw IoErrorFor(errno, path_);
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    void Sync() override { SyncOrThrow(fd_, path_); }

    void Close() override {
        if (fd_ < 0) return;
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) throw IoErrorFor(errno, path_);
    }

    void Abort() noexcept override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
    std::string path_;
};

// Tries this many random names before giving up on a folder that holds
// every one of them.
constexpr int kTemporaryNameAttempts = 100;

}  // namespace

std::unique_ptr<ByteSource> PosixFileSystem::OpenInput(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoErrorFor(errno, path);
    struct stat info {};
    const int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    if (error != 0) {
        ::close(fd);
        throw IoErrorFor(error, path);
    }
    return std::make_unique<PosixInput>(fd, path);
}

TemporaryOutput PosixFileSystem::CreateTemporary(const std::string& finalPath) {
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    for (int attempt = 1;; ++attempt) {
        std::string path = TemporaryPathFor(finalPath, RandomNamePart(random));
        // O_EXCL never opens an existing name (nor follows a link there).
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return {std::make_unique<PosixOutput>(fd, path), std::move(path)};
        if (errno != EEXIST || attempt == kTemporaryNameAttempts) throw IoErrorFor(errno, path);
    }
}

void PosixFileSystem::Replace(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) throw IoErrorFor(errno, to);
}

void PosixFileSystem::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES) return;  // writable but not readable: cannot be opened to sync
        throw IoErrorFor(errno, folder);
    }
    try {
        SyncOrThrow(fd, folder);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void PosixFileSystem::Remove(const std::string& path) noexcept { ::unlink(path.c_str()); }

std::unique_ptr<FileSystem> DefaultFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace unitbatch
