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

std::string OutputPathFor(const std::string& inputPath) {
    const std::string name = "_new_" + FileNamePart(inputPath);
    if (inputPath.find('/') == std::string::npos) return name;
    return DirectoryPart(inputPath) + "/" + name;
}

}  // namespace unitbatch
