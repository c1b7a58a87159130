#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace unitbatch::testing {

// Runs `program` with `arguments` (UTF-8) in `folder`, with empty standard
// input and standard output and error written to `outFile` and `errFile`.
// Returns the exit code, or -1 when the program did not exit normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile);

}  // namespace unitbatch::testing
