/*
 * Buffers bytes and hands them to the sink one buffer at a time; bytes as large as the buffer go
 * straight to the sink.
 */
#include "lines/line_writer.h"

#include <cstring>

namespace unitbatch {

LineWriter::LineWriter(ByteSink& sink, std::size_t bufferSize)
    : sink_(sink),
      buffer_(new char[bufferSize > 0 ? bufferSize : 1]),
      capacity_(bufferSize > 0 ? bufferSize : 1) {}

void LineWriter::WriteThrough(const char* data, std::size_t size) {
    // Flushing first keeps the buffered bytes ahead of these.
    Flush();
    if (size >= capacity_) {
        sink_.Write(data, size);
        return;
    }
    std::memcpy(buffer_.get(), data, size);
    used_ = size;
}

void LineWriter::Flush() {
    if (used_ == 0) return;
    const std::size_t size = used_;
    used_ = 0;
    sink_.Write(buffer_.get(), size);
}

void LineWriter::Close() {
    Flush();
    sink_.Close();
}

}  // namespace unitbatch
