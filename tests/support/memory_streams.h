#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "lines/byte_stream.h"

namespace unitbatch::testing {

// Input bytes held in memory, handed out at most `chunk` bytes per Read (0: no
// limit) so that line ends and Ctrl-Z bytes fall on every refill boundary.
class StringSource : public ByteSource {
  public:
    explicit StringSource(std::string data, std::size_t chunk = 0)
        : data_(std::move(data)), chunk_(chunk) {}

    std::size_t Read(char* buffer, std::size_t capacity) override {
        std::size_t n = std::min(capacity, data_.size() - pos_);
        if (chunk_ > 0) n = std::min(n, chunk_);
        if (n > 0) std::memcpy(buffer, data_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    void Close() override {}
    std::size_t consumed() const { return pos_; }

  private:
    std::string data_;
    std::size_t chunk_;
    std::size_t pos_ = 0;
};

}  // namespace unitbatch::testing
