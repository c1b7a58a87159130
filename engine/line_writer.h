#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "byte_stream.h"
#include "write_behind.h"

namespace unitbatch {

// Writes lines, each ended by a carriage return and a line feed, through a
// large buffer. The output is complete only after Flush() or Close(). Past
// the first megabyte, a full buffer is written on a thread of its own while a
// second one fills.
class LineWriter {
  public:
    explicit LineWriter(ByteSink& sink, std::size_t bufferSize = 256 * 1024);

    void Write(const char* data, std::size_t size) {
        if (size <= capacity_ - used_) {
            std::memcpy(buffer_.get() + used_, data, size);
            used_ += size;
        } else {
            WriteThrough(data, size);
        }
    }
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    void EndLine() { Write("\r\n", 2); }
    void WriteLine(std::string_view line) {
        if (line.size() + 2 <= capacity_ - used_) {
            char* at = buffer_.get() + used_;
            std::memcpy(at, line.data(), line.size());
            at[line.size()] = '\r';
            at[line.size() + 1] = '\n';
            used_ += line.size() + 2;
        } else {
            Write(line);
            EndLine();
        }
    }

    // Writes out what is buffered and waits until everything is written.
    void Flush();
    // Flushes and closes the sink.
    void Close();

  private:
    // Write() when the bytes do not fit into what is left of the buffer.
    void WriteThrough(const char* data, std::size_t size);
    // Hands the full buffer over to be written and goes on with the other one.
    void HandOver();

    ByteSink& sink_;
    std::size_t capacity_;
    // Not zero-filled: a small output touches few pages. The second one is
    // only touched once buffers are written on the thread.
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<char[]> spare_;
    std::size_t used_ = 0;
    WriteBehind behind_;  // last: it ends its thread before the buffers go
};

}  // namespace unitbatch
