#pragma once

#include <cstddef>
#include <string_view>

namespace unitbatch {

// Bytes that grow at their end. The block is grown by asking the system to
// extend it (realloc), which for a large block remaps its pages instead of
// copying its bytes: a text of unknown length, such as a huge line, is read
// with no more memory than it takes and without the copies of a string that
// doubles its buffer.
class GrowingText {
  public:
    GrowingText() = default;
    ~GrowingText();
    GrowingText(GrowingText&& other) noexcept;
    GrowingText& operator=(GrowingText&& other) noexcept;
    GrowingText(const GrowingText&) = delete;
    GrowingText& operator=(const GrowingText&) = delete;

    void Append(const char* data, std::size_t size);
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    // Makes room for `capacity` bytes in all; the bytes may move.
    void Reserve(std::size_t capacity);
    // Keeps the first `size` bytes (at most size()).
    void Truncate(std::size_t size) noexcept;
    // Empties the text; a block larger than `keep` bytes is given back.
    void Clear(std::size_t keep) noexcept;

    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    std::string_view View() const noexcept { return {data_, size_}; }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace unitbatch
