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
    if (!spare_) spare_.reset(new char[capacity_]);
    behind_.Submit(buffer_.get(), used_);  // the spare is free once this returns
    std::swap(buffer_, spare_);
    used_ = 0;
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
    if (!behind_.Started()) {
        if (used_ == 0) return;
        const std::size_t size = used_;
        used_ = 0;
        sink_.Write(buffer_.get(), size);
        return;
    }
    HandOver();
    behind_.Wait();
}

void LineWriter::Close() {
    Flush();
    sink_.Close();
}

}  // namespace unitbatch
