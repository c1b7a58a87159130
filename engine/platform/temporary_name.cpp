#include "platform/temporary_name.h"

#include <string_view>

#include "platform/output_path.h"

namespace unitbatch {
namespace {

// The longest file name most file systems take, in bytes.
constexpr std::size_t kMaxFileName = 255;

}  // namespace

std::string TemporaryPathFor(const std::string& finalPath, const std::string& randomPart) {
    const std::size_t nameStart = finalPath.size() - FileNamePart(finalPath).size();
    const std::size_t extra = 1 + 1 + randomPart.size() + 4;  // ".", ".", part, ".tmp"
    const std::size_t room = kMaxFileName > extra ? kMaxFileName - extra : 0;
    const std::string_view name = std::string_view(finalPath).substr(nameStart, room);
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
