#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lines/growing_text.h"

namespace unitbatch {

// The lines of one unit that the analysis rewrote, each by its index in the
// unit and with its new text, in increasing order of index; and the unit's log
// line. Kept from unit to unit so that the text buffers are reused.
class LineEdits {
  public:
    struct Edit {
        std::size_t index = 0;
        std::string text;
    };

    // Room kept behind a held type line for the words of a log line, more than
    // the longest of them takes.
    static constexpr std::size_t kLogRoom = 256;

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

    // A log line of the unit: its type line followed by `words`; valid until
    // the next one. The type line is copied once per unit (per Clear), or
    // never when it is held (HoldTypeLine).
    std::string_view LogLine(std::string_view typeLine,
                             std::initializer_list<std::string_view> words);

    // A huge type line is held where it was read: the caller fills this
    // buffer, so that it holds the type line at some offset, and then calls
    // HoldTypeLine. The words of each log line are then written behind the
    // type line in the buffer itself, and the line is never copied.
    GrowingText& TypeLineBuffer() noexcept { return held_; }
    // Holds the type line at [offset, offset + size) of TypeLineBuffer() and
    // returns it as the analysis must be given it; valid until
    // ReleaseTypeLine.
    std::string_view HoldTypeLine(std::size_t offset, std::size_t size);
    // Ends the hold; a large buffer is given back.
    void ReleaseTypeLine() noexcept;

  private:
    std::vector<Edit> edits_;  // slots; only the first size_ are in use
    std::size_t size_ = 0;
    std::string logLine_;
    // The type line at the start of logLine_: where it was copied from, and
    // its size.
    const char* typeSource_ = nullptr;
    std::size_t typeSize_ = 0;
    // A held type line: its buffer, and where in it the line begins.
    GrowingText held_;
    std::size_t heldOffset_ = 0;
    bool holding_ = false;
};

}  // namespace unitbatch
