#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "lines/byte_stream.h"
#include "lines/line_end.h"

namespace unitbatch {

// Writes lines, each ended by a carriage return and a line feed, through a
// large buffer: bytes reach the sink when the buffer is full, at Flush() and
// at Close(). When the output counts as complete is the run's decision (it
// syncs and closes the sink and then renames the file into place).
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
    // Ends a line as it ended in the input (the layout-keeping output).
    void EndLine(LineEnd end) {
        if (end != LineEnd::None) Write(LineEndBytes(end));
    }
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

    // Writes out what is buffered.
    void Flush();
    // Flushes and closes the sink.
    void Close();

  private:
    // Write() when the bytes do not fit into what is left of the buffer.
    void WriteThrough(const char* data, std::size_t size);

    ByteSink& sink_;
    std::unique_ptr<char[]> buffer_;  // not zero-filled: a small output touches few pages
    std::size_t capacity_;
    std::size_t used_ = 0;
};

}  // namespace unitbatch
