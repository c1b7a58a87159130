#include "line_reader.h"

#include <cstring>

#include "line_writer.h"

namespace unitbatch {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = 26;

// Hands the bytes of [data, data + size) to `consume`, leaving out every
// carriage return.
template <typename Consume>
void WithoutCarriageReturns(const char* data, std::size_t size, Consume& consume) {
    while (size > 0) {
        const void* cr = std::memchr(data, kCarriageReturn, size);
        const std::size_t piece =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : size;
        if (piece > 0) consume(data, piece);
        if (!cr) return;
        data += piece + 1;
        size -= piece + 1;
    }
}

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t bufferSize)
    : source_(source), buffer_(bufferSize > 0 ? bufferSize : 1) {}

bool LineReader::Fill() {
    if (eof_) return false;
    pos_ = 0;
    len_ = source_.Read(buffer_.data(), buffer_.size());
    if (len_ == 0) eof_ = true;
    return len_ > 0;
}

bool LineReader::AtEnd() {
    if (pos_ == len_ && !Fill()) return true;
    if (buffer_[pos_] == kCtrlZ) {
        // Nothing from here on is ever read.
        eof_ = true;
        pos_ = len_ = 0;
        return true;
    }
    return false;
}

// Consumes line bytes until the line ends (returns true) or `limit` bytes
// before carriage-return removal have been taken (returns false).
template <typename Consume>
bool LineReader::Scan(std::size_t limit, Consume&& consume) {
    std::size_t taken = 0;
    for (;;) {
        if (pos_ == len_ && !Fill()) return true;
        if (taken == limit) return false;
        const char* start = buffer_.data() + pos_;
        const std::size_t available = len_ - pos_;
        const void* lf = std::memchr(start, kLineFeed, available);
        std::size_t segment =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
        const bool cut = segment > limit - taken;
        if (cut) segment = limit - taken;
        WithoutCarriageReturns(start, segment, consume);
        taken += segment;
        pos_ += segment;
        if (cut) return false;
        if (lf) {
            ++pos_;  // the line feed itself
            return true;
        }
    }
}

bool LineReader::ReadLine(std::string& line, std::size_t limit) {
    line.clear();
    auto append = [&line](const char* data, std::size_t size) { line.append(data, size); };
    return Scan(limit, append);
}

void LineReader::ReadRest(std::string& line) {
    auto append = [&line](const char* data, std::size_t size) { line.append(data, size); };
    Scan(kNoLimit, append);
}

void LineReader::CopyRest(LineWriter& out) {
    auto write = [&out](const char* data, std::size_t size) { out.Write(data, size); };
    Scan(kNoLimit, write);
}

}  // namespace unitbatch
