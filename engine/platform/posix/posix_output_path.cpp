#include "platform/output_path.h"

namespace unitbatch {

std::string FileNamePart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FolderOf(const std::string& path) {
    std::string folder = DirectoryPart(path);
    return folder.empty() ? "." : folder;
}

// The folder part, one '/' and the name. Under the root the root's own '/'
// is the one: /x.txt gives /_new_x.txt, as \x.txt gives \_new_x.txt on
// Windows (POSIX leaves the meaning of a path that begins with exactly two
// to the system).
std::string OutputPathFor(const std::string& inputPath) {
    const std::string name = "_new_" + FileNamePart(inputPath);
    if (inputPath.find('/') == std::string::npos) return name;
    const std::string folder = DirectoryPart(inputPath);
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace unitbatch
