/*
 * Holds bytes in one block from realloc, freed in the destructor and by Clear; Append grows the
 * block by doubling from 64 bytes, and a move leaves the source empty and without a block.
 */
#include "lines/growing_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace unitbatch {

GrowingText::~GrowingText() { std::free(data_); }

GrowingText::GrowingText(GrowingText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

GrowingText& GrowingText::operator=(GrowingText&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void GrowingText::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    void* grown = std::realloc(data_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

void GrowingText::Append(const char* data, std::size_t size) {
    // Growth doubles from at least 64 until the rest fits: with capacity 0 and 100 bytes to add,
    // 64 becomes 128; past half the size range a doubling would overflow, so it throws instead.
    if (size > capacity_ - size_) {
        std::size_t capacity = capacity_ < 64 ? 64 : capacity_;
        while (capacity - size_ < size) {
            if (capacity > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
            capacity *= 2;
        }
        Reserve(capacity);
    }
    // Skipped for no bytes, as data_ stays null until the first growth.
    if (size > 0) std::memcpy(data_ + size_, data, size);
    size_ += size;
}

void GrowingText::Truncate(std::size_t size) noexcept {
    if (size < size_) size_ = size;
}

void GrowingText::Clear(std::size_t keep) noexcept {
    size_ = 0;
    if (capacity_ <= keep) return;
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
}

}  // namespace unitbatch
