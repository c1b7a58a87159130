#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace unitbatch::faults {

// Where a FaultyFileSystem makes the run fail.
enum class FaultPoint {
    None,             // nothing fails
    OpenInput,        // opening the input
    ReadInput,        // the first read of the input
    CreateTemporary,  // creating the temporary output
    WriteOutput,      // the write that takes the output past `failAfterBytes`
    SyncOutput,       // syncing the temporary output, after everything was written
    CloseOutput,      // closing it
    Replace,          // putting it in place of the final name
    SyncFolder,       // syncing the folder, after the temporary took the final name
};

// The real files, except that one operation fails with a chosen system error
// number, turned into a message the way the real file layer does it. Every
// operation but the writes is noted in `trace` when one is given, as
// "fs:open input", "fs:create temporary", "fs:sync", "fs:close", "fs:replace",
// "fs:sync folder" and "fs:remove", so that it can be interleaved with what
// an observer records.
class FaultyFileSystem : public FileSystem {
  public:
    FaultyFileSystem(FaultPoint point, int errorNumber, std::size_t failAfterBytes = 0,
                     std::vector<std::string>* trace = nullptr)
        : point_(point),
          errorNumber_(errorNumber),
          failAfterBytes_(failAfterBytes),
          trace_(trace) {}

    std::unique_ptr<ByteSource> OpenInput(const std::string& path) override;
    TemporaryOutput CreateTemporary(const std::string& finalPath) override;
    void Replace(const std::string& from, const std::string& to) override;
    void SyncFolder(const std::string& folder) override;
    void Remove(const std::string& path) noexcept override;

    // What the fault left behind, seen at the moment it struck.
    bool faultRaised() const { return faultRaised_; }
    std::size_t bytesOnDiskAtFault() const { return bytesOnDiskAtFault_; }
    // The temporary file the run was given, and whether it was removed.
    const std::string& temporaryPath() const { return temporaryPath_; }
    bool temporaryRemoved() const { return temporaryRemoved_; }

  private:
    class Sink;
    class Source;
    [[noreturn]] void Raise(const std::string& path);
    void Note(const char* operation);

    std::unique_ptr<FileSystem> real_ = DefaultFileSystem();
    FaultPoint point_;
    int errorNumber_;
    std::size_t failAfterBytes_;
    std::vector<std::string>* trace_;
    bool faultRaised_ = false;
    std::size_t bytesOnDiskAtFault_ = 0;
    std::string temporaryPath_;
    bool temporaryRemoved_ = false;
};

}  // namespace unitbatch::faults
