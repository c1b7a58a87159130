#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "posix_file_system.h"

namespace unitbatch::faults {

// Where a FaultyFileSystem makes the run fail.
enum class FaultPoint {
    OpenInput,     // opening the input
    ReadInput,     // the first read of the input
    CreateOutput,  // creating the output
    WriteOutput,   // the write that takes the output past `failAfterBytes`
    CloseOutput,   // closing the output, after everything was written
};

// The real files, except that one operation fails with a chosen system error
// number, turned into a message the way the real file layer does it.
class FaultyFileSystem : public FileSystem {
  public:
    FaultyFileSystem(FaultPoint point, int errorNumber, std::size_t failAfterBytes = 0)
        : point_(point), errorNumber_(errorNumber), failAfterBytes_(failAfterBytes) {}

    std::unique_ptr<ByteSource> OpenInput(const std::string& path) override;
    std::unique_ptr<ByteSink> CreateOutput(const std::string& path,
                                           const ByteSource& input) override;
    void Remove(const std::string& path) noexcept override;

    // What the fault left behind, seen at the moment it struck.
    bool faultRaised() const { return faultRaised_; }
    std::size_t bytesOnDiskAtFault() const { return bytesOnDiskAtFault_; }
    bool removeCalled() const { return removeCalled_; }

  private:
    class Sink;
    class Source;
    [[noreturn]] void Raise(const std::string& path);

    PosixFileSystem real_;
    FaultPoint point_;
    int errorNumber_;
    std::size_t failAfterBytes_;
    bool faultRaised_ = false;
    std::size_t bytesOnDiskAtFault_ = 0;
    bool removeCalled_ = false;
};

}  // namespace unitbatch::faults
