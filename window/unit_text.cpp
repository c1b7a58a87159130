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

QString DecodeUnitText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    size_t pos = 0;
    while (pos < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (byte < 0x80) {
            text.append(QChar(byte));
            ++pos;
            continue;
        }
        char32_t codePoint = 0;
        const int length = ReadSequence(bytes, pos, codePoint);
        if (length == 0) {
            text.append(QChar(byte));  // Latin-1: the code point equals the byte
            ++pos;
            continue;
        }
        const char32_t one[] = {codePoint};
        text.append(QString::fromUcs4(one, 1));
        pos += static_cast<size_t>(length);
    }
    return text;
}

}  // namespace unitbatch
