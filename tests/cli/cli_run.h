#pragma once

// Runs of the unitbatch-cli program in a temporary folder that holds a copy of
// the fixture unit file.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace unitbatch::testing {

// A table row that is a command line, named in test listings instead of
// having its arguments dumped.
struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
};

inline void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.name; }

struct Outcome {
    int exitCode = -1;
    std::string out, err;

    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::stringstream stream(out);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }
    std::string LastErrLine() const {
        std::string trimmed = err;
        if (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
        return trimmed.substr(trimmed.rfind('\n') + 1);
    }
};

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"));
    }

    Outcome Run(const std::vector<std::string>& args) {
        return Run(args, dir.path() / "out.txt", dir.path() / "err.txt");
    }

    // A run whose standard output and error go to `out` and `err`; what went
    // to files of the folder is read back.
    Outcome Run(const std::vector<std::string>& args, const Destination& out,
                const Destination& err) {
        Outcome outcome;
        std::vector<std::string> command = {UNITBATCH_CLI_COMMAND};
        command.insert(command.end(), args.begin(), args.end());
        const std::vector<std::string> arguments(command.begin() + 1, command.end());
        outcome.exitCode = RunProgram(command.front(), arguments, dir.path(), out, err);
        const auto readBack = [&](const Destination& d) {
            return d.kind == Destination::Kind::File && d.file.parent_path() == dir.path()
                       ? ReadFile(Utf8(d.file))
                       : std::string();
        };
        outcome.out = readBack(out);
        outcome.err = readBack(err);
        return outcome;
    }

    TempDir dir;
    std::string input = dir.File("export_descr_unit.txt");
    std::string output = dir.File("_new_export_descr_unit.txt");
};

}  // namespace unitbatch::testing
