#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "byte_stream.h"

namespace unitbatch {

// Writes lines, each ended by a carriage return and a line feed, through a
// large buffer. The output is complete only after Close().
class LineWriter {
  public:
    explicit LineWriter(ByteSink& sink, std::size_t bufferSize = 256 * 1024);

    void Write(const char* data, std::size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    void EndLine() { Write("\r\n", 2); }
    void WriteLine(std::string_view line) {
        Write(line);
        EndLine();
    }

    // Writes out what is buffered.
    void Flush();
    // Flushes and closes the sink.
    void Close();

  private:
    ByteSink& sink_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

}  // namespace unitbatch
