/*
 * In-memory byte streams for tests. StringSource hands out a string through Read in pieces capped
 * by both the caller's capacity and its own chunk size. StringSink appends each write to a string,
 * counting the writes and noting Close. Tests can check consumed(), writes and closed to see how a
 * reader or writer used them.
 */
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "byte_stream.h"

namespace unitbatch::testing {

// Serves a string in pieces of at most `chunk` bytes, to exercise every
// buffer boundary.
class StringSource : public ByteSource {
  public:
    explicit StringSource(std::string data, std::size_t chunk = 1 << 20)
        : data_(std::move(data)), chunk_(chunk) {}
    std::size_t Read(char* buffer, std::size_t capacity) override {
        // pos_ only grows by a returned n, so the remaining size never underflows and Read returns
        // 0 once the string is used up. For example, 10 bytes with chunk 4 and capacity 100 give
        // reads of 4, 4, 2, then 0.
        const std::size_t n = std::min({capacity, chunk_, data_.size() - pos_});
        std::memcpy(buffer, data_.data() + pos_, n);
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

class StringSink : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override {
        data_.append(data, size);
        ++writes;
    }
    void Close() override { closed = true; }
    void Abort() noexcept override {}
    const std::string& data() const { return data_; }
    int writes = 0;
    bool closed = false;

  private:
    std::string data_;
};

}  // namespace unitbatch::testing
