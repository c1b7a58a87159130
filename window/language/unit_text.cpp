#include "unit_text.h"

#include <cstdint>

namespace unitbatch {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `pos` and its code point, or 0
// when the bytes there are not one (overlong forms, surrogates and values
// above U+10FFFF included).
int ReadSequence(std::string_view bytes, size_t pos, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - pos < static_cast<size_t>(length)) return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + static_cast<size_t>(i)]);
        if (!IsContinuation(next)) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF) return 0;
    if (value >= 0xD800 && value <= 0xDFFF) return 0;
    codePoint = value;
    return length;
}

}  // namespace

void AppendUnitText(QString& text, std::string_view bytes) {
    // Every byte gives at most one UTF-16 unit (a 4-byte sequence gives two),
    // so the result fits in as many units as there are bytes.
    const qsizetype oldSize = text.size();
    text.resize(oldSize + static_cast<qsizetype>(bytes.size()));
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data()) + oldSize;
    char16_t* out = begin;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        char32_t codePoint = 0;
        const int length = byte < 0x80 ? 0 : ReadSequence(bytes, pos, codePoint);
        if (length == 0) {
            *out++ = byte;  // ASCII, or Latin-1 where the code point equals the byte
            ++pos;
        } else if (codePoint < 0x10000) {
            *out++ = static_cast<char16_t>(codePoint);
            pos += static_cast<size_t>(length);
        } else {
            *out++ = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
            pos += static_cast<size_t>(length);
        }
    }
    text.truncate(oldSize + (out - begin));
}

QString DecodeUnitText(std::string_view bytes) {
    QString text;
    AppendUnitText(text, bytes);
    return text;
}

}  // namespace unitbatch
