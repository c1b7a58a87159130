#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "standard_stream.h"

namespace unitbatch::cli {

// The whole command: parses `arguments` (without the program name), runs the
// conversion and returns the exit code: 0 done, 1 run error, 2 usage error.
// Files are the platform's own, or those of `files`. What cannot be written
// to `out` or `err` makes a failure too (exit code 1 where it would have been
// 0): a message on `err` names it, or, when `err` itself failed, the exit
// code alone. A stop signal during the run ends the program afterwards
// without returning (StopSignals::EndIfReceived), with `beforeSignalEnd` run
// first.
int RunCli(const std::vector<std::string>& arguments, StandardStream& out, StandardStream& err,
           const std::function<void()>& beforeSignalEnd = {});
int RunCli(const std::vector<std::string>& arguments, StandardStream& out, StandardStream& err,
           FileSystem& files, const std::function<void()>& beforeSignalEnd = {});

}  // namespace unitbatch::cli
