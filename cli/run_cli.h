#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace unitbatch::cli {

// The whole command: parses `arguments` (without the program name), runs the
// conversion and returns the exit code: 0 done, 1 run error, 2 usage error.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace unitbatch::cli
