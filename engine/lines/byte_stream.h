#pragma once

#include <cstddef>

namespace unitbatch {

// The input side of a run. Read() returns 0 at the end; failures raise
// ConversionError (kind InputOutput).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
    virtual void Close() = 0;
};

// The output side of a run. Failures raise ConversionError (kind InputOutput).
// Sync() makes what was written durable on disk; Abort() gives the file up
// without reporting anything.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(const char* data, std::size_t size) = 0;
    virtual void Sync() = 0;
    virtual void Close() = 0;
    virtual void Abort() noexcept = 0;
};

}  // namespace unitbatch
