#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <streambuf>
#include <vector>

namespace unitbatch::cli {

// The companion's standard output or standard error: an ostream that passes
// its bytes on unchanged, in large pieces, and remembers why it failed. The
// first write that fails puts the stream in the bad state; nothing is written
// after it, and ErrorCode() tells its cause.
class StandardStream : public std::ostream {
  public:
    // Writes all of `size` bytes; returns 0, or the system's error code
    // (errno on POSIX, GetLastError() on Windows) when that failed.
    using Writer = std::function<int(const char* data, std::size_t size)>;

    explicit StandardStream(Writer writer);
    ~StandardStream() override;
    StandardStream(const StandardStream&) = delete;
    StandardStream& operator=(const StandardStream&) = delete;

    // 0 while every write succeeded, else the error code of the first that
    // failed.
    int ErrorCode() const { return buffer_.errorCode; }

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(Writer writer);
        int errorCode = 0;

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* data, std::streamsize size) override;
        int sync() override;

      private:
        bool WriteOut(const char* data, std::size_t size);
        bool Drain();

        Writer writer_;
        std::vector<char> space_;
    };

    Buffer buffer_;
};

}  // namespace unitbatch::cli
