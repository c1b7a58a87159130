#include <string>

#include "platform/output_path.h"

// Windows paths: the folder part ends at the last '\', '/' or drive colon.
// Both separators are accepted, as the system accepts them.
namespace unitbatch {
namespace {

constexpr const char* kFolderEnds = "\\/:";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A separator that is the folder part's root: the first character ("\data")
// or right after a drive colon ("C:\data").
bool IsRootSeparator(const std::string& path, std::size_t at) {
    return at == 0 || (at == 2 && path[1] == ':');
}

}  // namespace

std::string FileNamePart(const std::string& path) {
    const std::size_t end = path.find_last_of(kFolderEnds);
    return end == std::string::npos ? path : path.substr(end + 1);
}

std::string DirectoryPart(const std::string& path) {
    const std::size_t end = path.find_last_of(kFolderEnds);
    if (end == std::string::npos) return {};
    // A drive colon and a root separator stay with the folder.
    const bool keep = path[end] == ':' || IsRootSeparator(path, end);
    return path.substr(0, keep ? end + 1 : end);
}

std::string FolderOf(const std::string& path) {
    std::string folder = DirectoryPart(path);
    return folder.empty() ? "." : folder;
}

// The folder part and the separator that ended it, then "_new_" and the
// name: "D:\Game\data\_new_x.txt", "D:/Game/_new_x.txt". After a drive colon
// no separator is added, so a name relative to a drive's current folder
// stays there ("C:x.txt" gives "C:_new_x.txt"). Under a drive's root the
// separator is doubled, which the system reads as one ("C:\\_new_x.txt");
// but a root separator that begins the path is not, since a path that begins
// with two separators names a network share.
std::string OutputPathFor(const std::string& inputPath) {
    const std::string name = "_new_" + FileNamePart(inputPath);
    const std::size_t end = inputPath.find_last_of(kFolderEnds);
    if (end == std::string::npos) return name;
    const std::string folder = DirectoryPart(inputPath);
    if (!IsSeparator(inputPath[end]) || end == 0) return folder + name;
    return folder + inputPath[end] + name;
}

}  // namespace unitbatch
