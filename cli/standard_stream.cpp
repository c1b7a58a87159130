#include "standard_stream.h"

#include <cstring>

namespace unitbatch::cli {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

StandardStream::StandardStream(Writer writer) : std::ostream(nullptr), buffer_(std::move(writer)) {
    rdbuf(&buffer_);
}

StandardStream::~StandardStream() { flush(); }

StandardStream::Buffer::Buffer(Writer writer) : writer_(std::move(writer)), space_(kBufferSize) {
    setp(space_.data(), space_.data() + space_.size());
}

bool StandardStream::Buffer::WriteOut(const char* data, std::size_t size) {
    if (errorCode != 0) return false;
    if (size == 0) return true;
    errorCode = writer_(data, size);
    return errorCode == 0;
}

// Writes out what is gathered; after a failure, what is gathered is dropped.
bool StandardStream::Buffer::Drain() {
    const bool written = WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(space_.data(), space_.data() + space_.size());
    return written;
}

StandardStream::Buffer::int_type StandardStream::Buffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize StandardStream::Buffer::xsputn(const char* data, std::streamsize size) {
    const auto wanted = static_cast<std::size_t>(size);
    const auto room = static_cast<std::size_t>(epptr() - pptr());
    if (wanted <= room) {
        std::memcpy(pptr(), data, wanted);
        pbump(static_cast<int>(wanted));
        return size;
    }
    // A large piece goes out as it is, after what was gathered before it.
    if (!Drain()) return 0;
    if (wanted >= space_.size()) return WriteOut(data, wanted) ? size : 0;
    std::memcpy(pptr(), data, wanted);
    pbump(static_cast<int>(wanted));
    return size;
}

int StandardStream::Buffer::sync() { return Drain() ? 0 : -1; }

}  // namespace unitbatch::cli
