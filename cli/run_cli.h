#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace unitbatch::cli {

// The whole command: parses `arguments` (without the program name), runs the
// conversion and returns the exit code: 0 done, 1 run error, 2 usage error.
// Files are the platform's own, or those of `files`.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           FileSystem& files);

}  // namespace unitbatch::cli
