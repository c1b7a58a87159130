#pragma once

#include "file_system.h"

namespace unitbatch {

// The real files, through POSIX calls. The output is created with mode 0666
// (less the umask).
class PosixFileSystem : public FileSystem {
  public:
    std::unique_ptr<ByteSource> OpenInput(const std::string& path) override;
    std::unique_ptr<ByteSink> CreateOutput(const std::string& path,
                                           const ByteSource& input) override;
    void Remove(const std::string& path) noexcept override;
};

}  // namespace unitbatch
