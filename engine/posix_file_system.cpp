#include "posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io_error_messages.h"

namespace unitbatch {
namespace {

class PosixInput : public ByteSource {
  public:
    PosixInput(int fd, std::string path, FileIdentity identity)
        : fd_(fd), path_(std::move(path)), identity_(identity) {}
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

    std::optional<FileIdentity> Identity() const override { return identity_; }

  private:
    int fd_;
    std::string path_;
    FileIdentity identity_;
};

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

// Closes `fd` and raises the error for `errorNumber`.
[[noreturn]] void CloseAndThrow(int fd, int errorNumber, const std::string& path) {
    ::close(fd);
    throw IoErrorFor(errorNumber, path);
}

// Status of an open file; on failure the file is closed and the error raised.
struct stat StatOrThrow(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) CloseAndThrow(fd, errno, path);
    return info;
}

FileIdentity IdentityOf(const struct stat& info) {
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

std::unique_ptr<ByteSource> PosixFileSystem::OpenInput(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoErrorFor(errno, path);
    const struct stat info = StatOrThrow(fd, path);
    if (S_ISDIR(info.st_mode)) CloseAndThrow(fd, EISDIR, path);
    return std::make_unique<PosixInput>(fd, path, IdentityOf(info));
}

std::unique_ptr<ByteSink> PosixFileSystem::CreateOutput(const std::string& path,
                                                        const ByteSource& input) {
    // Opened without O_TRUNC first: if the output name leads back to the input
    // (a link), the input must not be emptied.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw IoErrorFor(errno, path);
    const struct stat info = StatOrThrow(fd, path);
    if (input.Identity() && *input.Identity() == IdentityOf(info)) CloseAndThrow(fd, EACCES, path);
    if (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) CloseAndThrow(fd, errno, path);
    return std::make_unique<PosixOutput>(fd, path);
}

void PosixFileSystem::Remove(const std::string& path) noexcept { ::unlink(path.c_str()); }

}  // namespace unitbatch
