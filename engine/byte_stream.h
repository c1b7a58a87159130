#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace unitbatch {

// Where a file lives, so that a run can refuse to write over its own input.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The input side of a run. Read() returns 0 at the end; failures raise
// ConversionError (kind InputOutput).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
    virtual void Close() = 0;
    virtual std::optional<FileIdentity> Identity() const { return std::nullopt; }
};

// The output side of a run. Failures raise ConversionError (kind InputOutput).
// Abort() gives the file up without reporting anything.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(const char* data, std::size_t size) = 0;
    virtual void Close() = 0;
    virtual void Abort() noexcept = 0;
};

}  // namespace unitbatch
