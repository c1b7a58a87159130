#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace unitbatch {

// A text of unknown length gathered in pieces of a fixed size, so that growing
// it never copies what it holds; once its length is known it is moved into a
// string of that size, piece by piece, each piece given back once copied.
// A huge line is then held about once instead of about twice while a growing
// string doubles.
class PiecedText {
  public:
    static constexpr std::size_t kPieceSize = 1024 * 1024;

    void Append(const char* data, std::size_t size);
    std::size_t size() const noexcept { return size_; }
    // Appends the text to `out` and empties this one.
    void MoveTo(std::string& out);

  private:
    std::vector<std::string> pieces_;
    std::size_t size_ = 0;
};

}  // namespace unitbatch
