/*
 * Wraps the default file system so that the operation named by the fault point throws
 * IoErrorFor(errorNumber_, path), while every other call passes straight through to the real
 * files. OpenInput and CreateTemporary hand out nested Source and Sink wrappers that keep a
 * reference to their owner, read its fault point and write into its fields, so the owner must
 * outlive them. Just before a sink fault strikes, the file's size on disk is recorded; Remove
 * notes whether the temporary it handed out was deleted, so tests can check afterwards what the
 * failed run left behind.
 */
#include "faulty_file_system.h"

#include <filesystem>

#include "platform/io_error_messages.h"
#include "temp_dir.h"

namespace unitbatch::faults {
namespace {

// Returns 0 when the size cannot be read, so a file that is gone and an empty file look the same
// to a test.
std::size_t SizeOnDisk(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(testing::PathFromUtf8(path), error);
    return error ? 0 : static_cast<std::size_t>(size);
}

}  // namespace

class FaultyFileSystem::Source : public ByteSource {
  public:
    Source(FaultyFileSystem& owner, std::unique_ptr<ByteSource> real, std::string path)
        : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}

    // The check comes before the real read, so with ReadInput even the first read fails and no
    // bytes reach the caller.
    std::size_t Read(char* buffer, std::size_t capacity) override {
        if (owner_.point_ == FaultPoint::ReadInput) owner_.Raise(path_);
        return real_->Read(buffer, capacity);
    }
    void Close() override { real_->Close(); }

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
        // Example: failAfterBytes_ 100, written_ 90, size 20: 10 bytes go to the real sink,
        // written_ becomes 100, then it throws and the other 10 are never written. A write ending
        // exactly at the limit passes; with a limit of 0, the first nonempty write throws after
        // writing nothing.
        if (owner_.point_ == FaultPoint::WriteOutput && written_ + size > owner_.failAfterBytes_) {
            const std::size_t fits = owner_.failAfterBytes_ - written_;
            real_->Write(data, fits);
            written_ += fits;
            // Measured after the partial write, so the value reflects what this sink has passed on
            // when the fault strikes.
            owner_.bytesOnDiskAtFault_ = SizeOnDisk(path_);
            owner_.Raise(path_);
        }
        real_->Write(data, size);
        written_ += size;
    }
    // Like a disk that reports a write error only when asked to sync.
    void Sync() override {
        // Noted before the fault check, so the trace records the attempt even when it fails.
        owner_.Note("fs:sync");
        if (owner_.point_ == FaultPoint::SyncOutput) {
            owner_.bytesOnDiskAtFault_ = SizeOnDisk(path_);
            owner_.Raise(path_);
        }
        real_->Sync();
    }
    // Like a close that reports a deferred write error: the file is closed,
    // but the data may not be complete.
    void Close() override {
        owner_.Note("fs:close");
        // The real close runs first, so the handle is released and the file stays on disk for
        // inspection before the error is thrown.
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

// Set before throwing, so a test can tell an injected fault from a failure reported by the real
// files.
void FaultyFileSystem::Raise(const std::string& path) {
    faultRaised_ = true;
    throw IoErrorFor(errorNumber_, path);
}

void FaultyFileSystem::Note(const char* operation) {
    if (trace_ != nullptr) trace_->push_back(operation);
}

std::unique_ptr<ByteSource> FaultyFileSystem::OpenInput(const std::string& path) {
    Note("fs:open input");
    // Raised before the real open, so the real input is never touched at this point.
    if (point_ == FaultPoint::OpenInput) Raise(path);
    return std::make_unique<Source>(*this, real_->OpenInput(path), path);
}

TemporaryOutput FaultyFileSystem::CreateTemporary(const std::string& finalPath) {
    Note("fs:create temporary");
    if (point_ == FaultPoint::CreateTemporary) Raise(finalPath);
    TemporaryOutput real = real_->CreateTemporary(finalPath);
    // Only the latest temporary is remembered; Remove compares against it to set
    // temporaryRemoved_.
    temporaryPath_ = real.path;
    return {std::make_unique<Sink>(*this, std::move(real.sink), real.path), real.path};
}

void FaultyFileSystem::Replace(const std::string& from, const std::string& to) {
    Note("fs:replace");
    // The message names the destination, not the temporary.
    if (point_ == FaultPoint::Replace) Raise(to);
    real_->Replace(from, to);
}

// Like a disk that fails after the rename took place.
void FaultyFileSystem::SyncFolder(const std::string& folder) {
    Note("fs:sync folder");
    if (point_ == FaultPoint::SyncFolder) Raise(folder);
    real_->SyncFolder(folder);
}

void FaultyFileSystem::Remove(const std::string& path) noexcept {
    Note("fs:remove");
    // Paths are compared as text, so a differently spelled path to the same file is not counted;
    // Remove never raises, so cleanup always reaches the real files.
    if (path == temporaryPath_) temporaryRemoved_ = true;
    real_->Remove(path);
}

}  // namespace unitbatch::faults
