#pragma once

#include <string>

namespace unitbatch::cli {

// The help's words on --check: the kinds of finding, the exit status and the
// game's limits, the last from the engine's table.
std::string CheckHelp();

}  // namespace unitbatch::cli
