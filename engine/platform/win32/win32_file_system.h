#pragma once

#include "platform/file_system.h"

namespace unitbatch {

// The real files, through the Windows API. Paths are UTF-8 and reach the
// system as UTF-16; errors are the system's codes (GetLastError) with the
// messages of io_error_messages.h.
//
// The input is opened with read sharing only: other programs may read it
// while the run reads it, but not write it. The temporary output is shared
// with nobody for writing. Replacing the final name goes through
// MoveFileExW with write-through, which also makes the folder entry durable.
class Win32FileSystem : public FileSystem {
  public:
    std::unique_ptr<ByteSource> OpenInput(const std::string& path) override;
    TemporaryOutput CreateTemporary(const std::string& finalPath) override;
    void Replace(const std::string& from, const std::string& to) override;
    void SyncFolder(const std::string& folder) override;
    void Remove(const std::string& path) noexcept override;
};

}  // namespace unitbatch
