#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lines/growing_text.h"

namespace unitbatch {

// The lines of one unit that the analysis rewrote, each by its index in the
// unit and with its new text, in increasing order of index. Kept from unit to
// unit so that the text buffers are reused. It also holds a huge type line
// where it was read (see TypeLineBuffer).
class LineEdits {
  public:
    struct Edit {
        std::size_t index = 0;
        std::string text;
    };

    // Forgets the edits; a buffer that one huge line made large is given back.
    // A held type line stays.
    void Clear() noexcept;
    // Adds an edit of line `index` (after every earlier one) and returns its
    // text, empty, for filling.
    std::string& Add(std::size_t index) {
        if (size_ == edits_.size()) edits_.emplace_back();
        Edit& edit = edits_[size_++];
        edit.index = index;
        edit.text.clear();
        return edit.text;
    }

    std::size_t size() const noexcept { return size_; }
    const Edit& operator[](std::size_t i) const noexcept { return edits_[i]; }

    // A huge type line is held where it was read, in this buffer, which the
    // caller fills with the line; it is never copied. The buffer is emptied
    // by ReleaseTypeLine, and given back when it grew large.
    GrowingText& TypeLineBuffer() noexcept { return held_; }
    void ReleaseTypeLine() noexcept;

  private:
    std::vector<Edit> edits_;  // slots; only the first size_ are in use
    std::size_t size_ = 0;
    GrowingText held_;
};

}  // namespace unitbatch
