#include "lines/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lines/growing_text.h"
#include "lines/line_writer.h"

namespace unitbatch {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t bufferSize, bool keepLayout)
    : source_(source),
      buffer_(new char[bufferSize > 0 ? bufferSize : 1]),
      capacity_(bufferSize > 0 ? bufferSize : 1),
      keepLayout_(keepLayout) {}

bool LineReader::Fill() {
    if (eof_) return false;
    pos_ = 0;
    len_ = source_.Read(buffer_.get(), capacity_);
    if (len_ == 0) eof_ = true;
    return len_ > 0;
}

bool LineReader::ReadMore() {
    if (eof_ || (pos_ == 0 && len_ == capacity_)) return false;
    if (pos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + pos_, len_ - pos_);
        len_ -= pos_;
        pos_ = 0;
    }
    const std::size_t got = source_.Read(buffer_.get() + len_, capacity_ - len_);
    if (got == 0) eof_ = true;
    len_ += got;
    return got > 0;
}

bool LineReader::AtEndSlow() {
    if (pos_ == len_ && !Fill()) return true;
    if (buffer_[pos_] == kCtrlZ && !keepLayout_) {
        // Nothing from here on is ever read as lines; it is only counted.
        std::uint64_t bytes = 0;
        std::uint64_t lineFeeds = 0;
        char last = 0;
        do {
            const char* start = buffer_.get() + pos_;
            const std::size_t size = len_ - pos_;
            bytes += size;
            lineFeeds += static_cast<std::uint64_t>(std::count(start, start + size, kLineFeed));
            last = start[size - 1];
            pos_ = len_;
        } while (Fill());
        ctrlZStop_ = CtrlZStop{lineFeeds + (last != kLineFeed ? 1 : 0), bytes};
        eof_ = true;
        pos_ = len_ = 0;
        return true;
    }
    return false;
}

// Consumes line bytes, every carriage return left out, until the line ends
// (returns true) or `limit` line bytes have been taken (returns false).
// Carriage returns do not count towards the limit, so that a line's head is
// its first bytes whatever number of carriage returns stands before them.
template <typename Consume>
bool LineReader::Scan(std::size_t limit, Consume&& consume) {
    if (keepLayout_) return ScanKeepingLayout(limit, consume);
    std::size_t taken = 0;
    for (;;) {
        if (pos_ == len_ && !Fill()) {
            // A carriage return that is the file's last byte ends the last
            // line, which is written with its line end anyway: nothing lost.
            crPending_ = false;
            return true;
        }
        if (crPending_) {
            crPending_ = false;
            if (buffer_[pos_] != kLineFeed) ++strayReturns_;
        }
        if (taken == limit) return false;
        const char* start = buffer_.get() + pos_;
        const std::size_t available = len_ - pos_;
        const void* lf = std::memchr(start, kLineFeed, available);
        const std::size_t segment =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
        std::size_t used = 0;
        while (used < segment && taken < limit) {
            const char* piece = start + used;
            const void* cr = std::memchr(piece, kCarriageReturn, segment - used);
            const std::size_t untilCr =
                cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - piece)
                   : segment - used;
            const std::size_t size = untilCr < limit - taken ? untilCr : limit - taken;
            if (size > 0) consume(piece, size);
            taken += size;
            used += size;
            if (cr && size == untilCr) {
                // The carriage return itself: one right before the line feed
                // ends the line; one last in the buffer may, as the next
                // byte tells; every other one is stray.
                if (used + 1 < segment) {
                    ++strayReturns_;
                } else if (lf == nullptr) {
                    crPending_ = true;
                }
                ++used;
            }
        }
        pos_ += used;
        if (used < segment) return false;
        if (lf) {
            ++pos_;  // the line feed itself
            return true;
        }
    }
}

// Scan when the layout is kept: every byte but the line end is the line's. A
// carriage return at the end of the buffered bytes is held back (crHeld_)
// until the next byte tells whether it ends the line.
template <typename Consume>
bool LineReader::ScanKeepingLayout(std::size_t limit, Consume&& consume) {
    std::size_t taken = 0;
    for (;;) {
        if (pos_ == len_ && !Fill()) {
            if (crHeld_) {
                if (taken == limit) return false;
                crHeld_ = false;
                consume(&kCarriageReturn, 1);
            }
            lastEnd_ = LineEnd::None;
            return true;
        }
        const char* start = buffer_.get() + pos_;
        if (crHeld_) {
            if (start[0] == kLineFeed) {
                crHeld_ = false;
                ++pos_;
                lastEnd_ = LineEnd::CrLf;
                return true;
            }
            if (taken == limit) return false;
            crHeld_ = false;
            consume(&kCarriageReturn, 1);
            ++taken;
        }
        if (taken == limit) return false;
        const std::size_t available = len_ - pos_;
        const void* lf = std::memchr(start, kLineFeed, available);
        const std::size_t segment =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
        // A carriage return last in the segment ends the line before a line
        // feed, or is held back at the end of the buffered bytes.
        const bool lastIsCr = segment > 0 && start[segment - 1] == kCarriageReturn;
        const std::size_t content = segment - (lastIsCr ? 1 : 0);
        const std::size_t size = std::min(content, limit - taken);
        if (size > 0) consume(start, size);
        taken += size;
        pos_ += size;
        if (size < content) return false;
        if (lf) {
            pos_ += (lastIsCr ? 1 : 0) + 1;
            lastEnd_ = lastIsCr ? LineEnd::CrLf : LineEnd::Lf;
            return true;
        }
        if (lastIsCr) {
            crHeld_ = true;
            ++pos_;
        }
    }
}

bool LineReader::ReadLine(std::string& line, std::size_t limit) {
    if (keepLayout_) {
        if (!crHeld_ && pos_ < len_) {
            const char* start = buffer_.get() + pos_;
            const std::size_t available = len_ - pos_;
            const void* lf = std::memchr(start, kLineFeed, std::min(available, limit));
            if (lf != nullptr) {
                const std::size_t length =
                    static_cast<std::size_t>(static_cast<const char*>(lf) - start);
                const bool crLf = length > 0 && start[length - 1] == kCarriageReturn;
                line.assign(start, length - (crLf ? 1 : 0));
                pos_ += length + 1;
                lastEnd_ = crLf ? LineEnd::CrLf : LineEnd::Lf;
                return true;
            }
        }
        line.clear();
        auto append = [&line](const char* data, std::size_t size) { line.append(data, size); };
        return ScanKeepingLayout(limit, append);
    }
    // Fast path: the whole line is in the buffer and its only carriage return,
    // if any, is the one before the line feed.
    if (pos_ < len_) {
        const char* start = buffer_.get() + pos_;
        const std::size_t available = len_ - pos_;
        const void* lf = std::memchr(start, kLineFeed, std::min(available, limit));
        if (lf != nullptr) {
            const std::size_t length =
                static_cast<std::size_t>(static_cast<const char*>(lf) - start);
            std::size_t kept = length;
            if (kept > 0 && start[kept - 1] == kCarriageReturn) --kept;
            if (std::memchr(start, kCarriageReturn, kept) == nullptr) {
                line.assign(start, kept);
                pos_ += length + 1;
                return true;
            }
        }
    }
    line.clear();
    auto append = [&line](const char* data, std::size_t size) { line.append(data, size); };
    return Scan(limit, append);
}

void LineReader::ReadRest(std::string& line) {
    auto append = [&line](const char* data, std::size_t size) { line.append(data, size); };
    Scan(kNoLimit, append);
}

bool LineReader::CopyRest(LineWriter& out, std::size_t limit) {
    auto write = [&out](const char* data, std::size_t size) { out.Write(data, size); };
    return Scan(limit, write);
}

void LineReader::CopyRest(LineWriter& out, GrowingText& kept) {
    auto write = [&out, &kept](const char* data, std::size_t size) {
        out.Write(data, size);
        kept.Append(data, size);
    };
    Scan(kNoLimit, write);
}

}  // namespace unitbatch
