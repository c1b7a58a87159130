#include "faulty_file_system.h"

#include <sys/stat.h>

#include "io_error_messages.h"

namespace unitbatch::faults {
namespace {

std::size_t SizeOnDisk(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

}  // namespace

class FaultyFileSystem::Source : public ByteSource {
  public:
    Source(FaultyFileSystem& owner, std::unique_ptr<ByteSource> real, std::string path)
        : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        if (owner_.point_ == FaultPoint::ReadInput) owner_.Raise(path_);
        return real_->Read(buffer, capacity);
    }
    void Close() override { real_->Close(); }
    std::optional<FileIdentity> Identity() const override { return real_->Identity(); }

  private:
    FaultyFileSystem& owner_;
    std::unique_ptr<ByteSource> real_;
    std::string path_;
};

class FaultyFileSystem::Sink : public ByteSink {
  public:
    Sink(FaultyFileSystem& owner, std::unique_ptr<ByteSink> real, std::string path)
        : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}

    // Like a disk that fills up: what fits is written, then the write fails.
    void Write(const char* data, std::size_t size) override {
        if (owner_.point_ == FaultPoint::WriteOutput && written_ + size > owner_.failAfterBytes_) {
            const std::size_t fits = owner_.failAfterBytes_ - written_;
            real_->Write(data, fits);
            written_ += fits;
            owner_.bytesOnDiskAtFault_ = SizeOnDisk(path_);
            owner_.Raise(path_);
        }
        real_->Write(data, size);
        written_ += size;
    }
    // Like a close that reports a deferred write error: the file is closed,
    // but the data may not be complete.
    void Close() override {
        real_->Close();
        if (owner_.point_ == FaultPoint::CloseOutput) {
            owner_.bytesOnDiskAtFault_ = SizeOnDisk(path_);
            owner_.Raise(path_);
        }
    }
    void Abort() noexcept override { real_->Abort(); }

  private:
    FaultyFileSystem& owner_;
    std::unique_ptr<ByteSink> real_;
    std::string path_;
    std::size_t written_ = 0;
};

void FaultyFileSystem::Raise(const std::string& path) {
    faultRaised_ = true;
    throw IoErrorFor(errorNumber_, path);
}

std::unique_ptr<ByteSource> FaultyFileSystem::OpenInput(const std::string& path) {
    if (point_ == FaultPoint::OpenInput) Raise(path);
    return std::make_unique<Source>(*this, real_.OpenInput(path), path);
}

std::unique_ptr<ByteSink> FaultyFileSystem::CreateOutput(const std::string& path,
                                                         const ByteSource& input) {
    if (point_ == FaultPoint::CreateOutput) Raise(path);
    return std::make_unique<Sink>(*this, real_.CreateOutput(path, input), path);
}

void FaultyFileSystem::Remove(const std::string& path) noexcept {
    removeCalled_ = true;
    real_.Remove(path);
}

}  // namespace unitbatch::faults
