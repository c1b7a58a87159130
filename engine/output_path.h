#pragma once

#include <string>

namespace unitbatch {

// Everything after the last '/'.
std::string FileNamePart(const std::string& path);
// Everything before the last '/', without it; the root keeps its '/'. Empty
// when the path has no '/'.
std::string DirectoryPart(const std::string& path);

// The folder that holds `path`: its directory part, or "." when it has none.
std::string FolderOf(const std::string& path);

// The output beside the input: directory, '/', "_new_" and the input's name.
// A path without a directory gives "_new_<name>" in the current directory.
std::string OutputPathFor(const std::string& inputPath);

}  // namespace unitbatch
