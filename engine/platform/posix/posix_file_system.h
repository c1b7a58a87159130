#pragma once

#include "platform/file_system.h"

namespace unitbatch {

// The real files, through POSIX calls. The temporary output is created with
// mode 0666 less the umask, like any new file; Replace is rename(), which
// replaces a link itself, never its target. A file system that cannot sync a
// file or a folder (EINVAL) is taken to have nothing more to make durable, and
// a folder this user may write but not open (no read permission) is not
// synced: the rename in it is done either way.
class PosixFileSystem : public FileSystem {
  public:
    std::unique_ptr<ByteSource> OpenInput(const std::string& path) override;
    TemporaryOutput CreateTemporary(const std::string& finalPath) override;
    void Replace(const std::string& from, const std::string& to) override;
    void SyncFolder(const std::string& folder) override;
    void Remove(const std::string& path) noexcept override;
};

}  // namespace unitbatch
