#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace unitbatch::testing {

// Where a standard stream of the started program goes: a file, created or
// emptied (on POSIX also a device such as /dev/full); a pipe whose reading
// end is closed before the program starts; or nowhere, the stream closed (on
// Windows: no handle).
struct Destination {
    enum class Kind { File, ClosedPipe, Closed };

    Destination(const std::filesystem::path& path) : file(path) {}  // NOLINT: a path is one
    static Destination ClosedPipe() { return Destination(Kind::ClosedPipe); }
    static Destination Closed() { return Destination(Kind::Closed); }

    std::filesystem::path file;
    Kind kind = Kind::File;

  private:
    explicit Destination(Kind k) : kind(k) {}
};

// Runs `program` with `arguments` (UTF-8) in `folder`, with empty standard
// input and standard output and error going to `out` and `err`. Returns the
// exit code, or -1 when the program did not exit normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const Destination& out, const Destination& err);

}  // namespace unitbatch::testing
