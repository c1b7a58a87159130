#pragma once

#include <cstddef>
#include <string>

#include "lines/byte_stream.h"

namespace unitbatch {

// An output held in memory: a report or table that goes out whole once it is
// complete (the companion's report on standard output, the window's saved
// table), and what a test reads back. It counts the writes and notes Close(),
// so that a test can tell how the bytes came.
class MemorySink : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override {
        bytes_.append(data, size);
        ++writes_;
    }
    void Sync() override {}
    void Close() override { closed_ = true; }
    void Abort() noexcept override {}

    const std::string& Bytes() const { return bytes_; }
    int Writes() const { return writes_; }
    bool Closed() const { return closed_; }

  private:
    std::string bytes_;
    int writes_ = 0;
    bool closed_ = false;
};

}  // namespace unitbatch
