#pragma once

#include <string>

namespace unitbatch {

// Paths split by the rules of the platform's paths: on POSIX the folder part
// ends at the last '/'; on Windows at the last '\', '/' or drive colon.

// Everything after the end of the folder part.
std::string FileNamePart(const std::string& path);
// Everything before the end of the folder part; a root keeps its separator
// and a drive colon stays. Empty when the path has no folder part.
std::string DirectoryPart(const std::string& path);

// The folder that holds `path`: its directory part, or "." when it has none.
std::string FolderOf(const std::string& path);

// The output beside the input: the folder part, a separator, "_new_" and the
// input's name. A path without a folder part gives "_new_<name>" in the
// current folder.
std::string OutputPathFor(const std::string& inputPath);

}  // namespace unitbatch
