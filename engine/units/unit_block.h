#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace unitbatch {

// The lines of one unit, from its type line to its ownership line. The block is
// cleared and refilled for every unit; line buffers are reused between units.
class UnitBlock {
  public:
    UnitBlock() = default;
    UnitBlock(std::initializer_list<std::string> lines);

    void Clear() noexcept;
    // Appends an empty line and returns it for filling.
    std::string& AppendLine() {
        if (size_ == lines_.size()) lines_.emplace_back();
        std::string& line = lines_[size_++];
        line.clear();
        return line;
    }
    void AppendLine(std::string line);

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::string& operator[](std::size_t i) noexcept { return lines_[i]; }
    const std::string& operator[](std::size_t i) const noexcept { return lines_[i]; }

    const std::string* begin() const noexcept { return lines_.data(); }
    const std::string* end() const noexcept { return lines_.data() + size_; }

    std::vector<std::string> ToVector() const { return {begin(), end()}; }

  private:
    std::vector<std::string> lines_;  // slots; only the first size_ are in use
    std::size_t size_ = 0;
};

}  // namespace unitbatch
