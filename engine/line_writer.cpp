#include "line_writer.h"

#include <cstring>
#include <utility>

namespace unitbatch {

LineWriter::LineWriter(ByteSink& sink, std::size_t bufferSize)
    : sink_(sink),
      capacity_(bufferSize > 0 ? bufferSize : 1),
      buffer_(new char[capacity_]),
      behind_(sink) {}

void LineWriter::HandOver() {
    if (used_ == 0) return;
    const std::size_t size = used_;
    used_ = 0;
    if (!spare_) spare_.reset(new char[capacity_]);
    // Once this returns, the spare is free: the piece handed over before it
    // is written.
    if (!behind_.Submit(buffer_.get(), size)) std::swap(buffer_, spare_);
}

void LineWriter::WriteThrough(const char* data, std::size_t size) {
    HandOver();
    if (size >= capacity_) {
        behind_.Wait();
        sink_.Write(data, size);
        return;
    }
    std::memcpy(buffer_.get(), data, size);
    used_ = size;
}

void LineWriter::Flush() {
    HandOver();
    behind_.Wait();
}

void LineWriter::Close() {
    Flush();
    sink_.Close();
}

}  // namespace unitbatch
