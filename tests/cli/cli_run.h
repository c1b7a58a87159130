#pragma once

// Runs of the unitbatch-cli program in a temporary folder that holds a copy of
// the fixture unit file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace unitbatch::testing {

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

inline std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"));
    }

    Outcome Run(const std::vector<std::string>& args) {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of +.
        std::string command = "cd ";
        command += Quote(dir.path().string());
        command += " && ";
        command += UNITBATCH_CLI;
        for (const auto& arg : args) {
            command += ' ';
            command += Quote(arg);
        }
        command += " >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadFile(dir.File("out.txt"));
        outcome.err = ReadFile(dir.File("err.txt"));
        return outcome;
    }

    TempDir dir;
    std::string input = dir.File("export_descr_unit.txt");
    std::string output = dir.File("_new_export_descr_unit.txt");
};

}  // namespace unitbatch::testing
