#pragma once

#include <memory>
#include <string>

#include "byte_stream.h"

namespace unitbatch {

// The file operations of a run, behind one seam so that tests can make any of
// them fail.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    virtual std::unique_ptr<ByteSource> OpenInput(const std::string& path) = 0;
    // Creates (or empties) the output file. Must refuse, without touching it,
    // a path that names the same file as `input`.
    virtual std::unique_ptr<ByteSink> CreateOutput(const std::string& path,
                                                   const ByteSource& input) = 0;
    // Removes an output that a failed run left incomplete.
    virtual void Remove(const std::string& path) noexcept = 0;
};

}  // namespace unitbatch
