#include "lines/pieced_text.h"

#include <algorithm>

namespace unitbatch {

void PiecedText::Append(const char* data, std::size_t size) {
    size_ += size;
    while (size > 0) {
        if (pieces_.empty() || pieces_.back().size() == kPieceSize) {
            pieces_.emplace_back().reserve(kPieceSize);
        }
        std::string& piece = pieces_.back();
        const std::size_t taken = std::min(size, kPieceSize - piece.size());
        piece.append(data, taken);
        data += taken;
        size -= taken;
    }
}

void PiecedText::MoveTo(std::string& out) {
    out.reserve(out.size() + size_);
    for (std::string& piece : pieces_) {
        out.append(piece);
        std::string().swap(piece);
    }
    pieces_.clear();
    size_ = 0;
}

}  // namespace unitbatch
