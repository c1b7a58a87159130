#include "platform/temporary_name.h"

#include <string_view>

#include "platform/output_path.h"

namespace unitbatch {
namespace {

// The longest file name most file systems take, in bytes.
constexpr std::size_t kMaxFileName = 255;

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The bytes of the UTF-8 character that starts `text`: as many as its lead
// byte says when that many continuation bytes follow, else 1.
std::size_t CharacterSize(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t size = lead < 0xC0   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF8 ? 4
                                           : 1;
    if (size > text.size()) return 1;
    for (std::size_t i = 1; i < size; ++i) {
        if (!IsContinuation(text[i])) return 1;
    }
    return size;
}

// The longest start of `name` that holds whole characters only and at most
// `room` bytes.
std::string_view WholeCharacters(std::string_view name, std::size_t room) {
    std::size_t end = 0;
    while (end < name.size()) {
        const std::size_t next = end + CharacterSize(name.substr(end));
        if (next > room) break;
        end = next;
    }
    return name.substr(0, end);
}

}  // namespace

std::string TemporaryPathFor(const std::string& finalPath, const std::string& randomPart) {
    const std::size_t nameStart = finalPath.size() - FileNamePart(finalPath).size();
    const std::size_t extra = 1 + 1 + randomPart.size() + 4;  // ".", ".", part, ".tmp"
    const std::size_t room = kMaxFileName > extra ? kMaxFileName - extra : 0;
    const std::string_view name =
        WholeCharacters(std::string_view(finalPath).substr(nameStart), room);
    std::string path;
    path.reserve(nameStart + name.size() + extra);
    path.append(finalPath, 0, nameStart).append(1, '.').append(name);
    path.append(1, '.').append(randomPart).append(".tmp");
    return path;
}

std::string RandomNamePart(std::mt19937_64& random, std::size_t length) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string part(length, ' ');
    for (char& c : part) c = kAlphabet[pick(random)];
    return part;
}

}  // namespace unitbatch
