#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "byte_stream.h"

namespace unitbatch {

class LineWriter;

// Reads 8-bit text line by line. A line ends at a line feed; every carriage
// return is left out wherever it stands; the last line needs no line end.
// A Ctrl-Z (byte 26) where a line would begin ends the input. Lines have no
// length limit, and a line can be read in pieces so that long lines need not
// be held whole.
class LineReader {
  public:
    // Where a line would begin, this byte ends the input.
    static constexpr char kCtrlZ = 26;
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    explicit LineReader(ByteSource& source, std::size_t bufferSize = 256 * 1024);

    // True at the end of the input, or when the next line would begin with a
    // Ctrl-Z. Only meaningful between lines.
    bool AtEnd() {
        // Between lines the next byte is usually in the buffer and no Ctrl-Z.
        if (pos_ < len_ && buffer_[pos_] != kCtrlZ) return false;
        return AtEndSlow();
    }

    // Reads the next line into `line` (replacing its content), at most `limit`
    // bytes of it. Returns true when the whole line was read, false when the
    // rest of it is still pending (then call ReadRest or CopyRest).
    bool ReadLine(std::string& line, std::size_t limit = kNoLimit);
    // Appends the pending rest of the current line.
    void ReadRest(std::string& line);
    // Writes the pending rest of the current line to `out`, without line end.
    void CopyRest(LineWriter& out);

  private:
    bool AtEndSlow();
    bool Fill();
    template <typename Consume>
    bool Scan(std::size_t limit, Consume&& consume);

    ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool eof_ = false;
};

}  // namespace unitbatch
