#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "lines/byte_stream.h"
#include "lines/line_end.h"

namespace unitbatch {

class LineWriter;
class GrowingText;

// Reads 8-bit text line by line. A line ends at a line feed; every carriage
// return is left out wherever it stands; the last line needs no line end.
// A Ctrl-Z (byte 26) where a line would begin ends the input. Lines have no
// length limit, and a line can be read in pieces so that long lines need not
// be held whole.
//
// Keeping the layout, nothing is left out: a carriage return right before the
// line feed belongs to the line's end (LineEnd::CrLf), every other one to the
// line, and a Ctrl-Z is an ordinary byte. The end of the last line read
// whole is LastLineEnd().
class LineReader {
  public:
    // Where a line would begin, this byte ends the input.
    static constexpr char kCtrlZ = 26;
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;

    explicit LineReader(ByteSource& source, std::size_t bufferSize = kDefaultBufferSize,
                        bool keepLayout = false);

    bool KeepsLayout() const noexcept { return keepLayout_; }

    // What the input lost to a Ctrl-Z where a line would begin: the lines and
    // bytes from it (the Ctrl-Z included) to the end; none while no Ctrl-Z
    // ended the input. They are read only to be counted.
    struct CtrlZStop {
        std::uint64_t lostLines = 0;
        std::uint64_t lostBytes = 0;
    };
    const std::optional<CtrlZStop>& StoppedByCtrlZ() const noexcept { return ctrlZStop_; }
    // The carriage returns left out of the lines read since the last call that
    // ended no line (stray ones, not the one before a line feed); and starts
    // counting anew.
    std::uint64_t TakeStrayReturns() noexcept {
        const std::uint64_t count = strayReturns_;
        strayReturns_ = 0;
        return count;
    }
    // How the last line that ended ended (see the class comment).
    LineEnd LastLineEnd() const noexcept { return lastEnd_; }

    // True at the end of the input, or when the next line would begin with a
    // Ctrl-Z. Only meaningful between lines.
    bool AtEnd() {
        // Between lines the next byte is usually in the buffer and no Ctrl-Z.
        if (pos_ < len_ && (buffer_[pos_] != kCtrlZ || keepLayout_)) return false;
        return AtEndSlow();
    }

    // Reads the next line into `line` (replacing its content), at most `limit`
    // bytes of it. Returns true when the whole line was read, false when the
    // rest of it is still pending (then call ReadRest or CopyRest).
    bool ReadLine(std::string& line, std::size_t limit = kNoLimit);
    // Appends the pending rest of the current line.
    void ReadRest(std::string& line);
    // Writes the pending rest of the current line to `out`, without line end,
    // at most `limit` bytes of it. Returns true when the line has ended, false
    // when more of it is still pending.
    bool CopyRest(LineWriter& out, std::size_t limit = kNoLimit);
    // The same, and appends the rest to `kept` too.
    void CopyRest(LineWriter& out, GrowingText& kept);

    // In-place access, for a loop that works on the lines while they are in
    // the read buffer (see LineScanner). Offsets count from the read position.
    // The bytes from the read position to the end of what is buffered.
    const char* Buffered() const noexcept { return buffer_.get() + pos_; }
    std::size_t BufferedSize() const noexcept { return len_ - pos_; }
    // Moves the read position on by `size` buffered bytes.
    void Skip(std::size_t size) noexcept { pos_ += size; }
    // Moves the buffered bytes to the buffer's start and reads more after
    // them; offsets stay valid, pointers do not. False when nothing more came
    // in: the input has ended, or the buffer is full.
    bool ReadMore();

  private:
    bool AtEndSlow();
    bool Fill();
    template <typename Consume>
    bool Scan(std::size_t limit, Consume&& consume);
    template <typename Consume>
    bool ScanKeepingLayout(std::size_t limit, Consume&& consume);

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;  // not zero-filled: a small file touches few pages
    std::size_t capacity_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool eof_ = false;
    bool keepLayout_ = false;
    LineEnd lastEnd_ = LineEnd::None;
    bool crHeld_ = false;     // keeping the layout: a carriage return read, not yet placed
    bool crPending_ = false;  // a carriage return last in the buffer, maybe before a line feed
    std::uint64_t strayReturns_ = 0;
    std::optional<CtrlZStop> ctrlZStop_;
};

}  // namespace unitbatch
