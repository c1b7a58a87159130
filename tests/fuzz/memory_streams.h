#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "byte_stream.h"

namespace unitbatch::fuzz {

// Input bytes held in memory, handed out at most `chunk` bytes per Read so that
// line ends and Ctrl-Z bytes fall on every possible refill boundary.
class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes, std::size_t chunk = 0)
        : bytes_(bytes), chunk_(chunk) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        std::size_t n = std::min(capacity, bytes_.size() - pos_);
        if (chunk_ > 0) n = std::min(n, chunk_);
        if (n > 0) std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    void Close() override {}

  private:
    std::string_view bytes_;
    std::size_t chunk_;
    std::size_t pos_ = 0;
};

// Output bytes collected in memory.
class MemorySink : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override { bytes_.append(data, size); }
    void Close() override { closed_ = true; }
    void Abort() noexcept override {}

    const std::string& bytes() const { return bytes_; }
    bool closed() const { return closed_; }

  private:
    std::string bytes_;
    bool closed_ = false;
};

}  // namespace unitbatch::fuzz
