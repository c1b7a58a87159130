#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion_settings.h"

namespace unitbatch::cli {

// What the command line asks for.
struct CliOptions {
    std::string inputPath;
    ConversionSettings settings;
    // A file of faction lines replacing the default list, read before the run.
    std::optional<std::string> factionsFile;
    // Sync the output and its folder before the run reports success.
    bool syncOutput = true;
    // The whole run without creating the output.
    bool dryRun = false;
    // Change the numbers and nothing else (see RunOptions::keepLayout).
    bool keepLayout = false;
    // With dryRun: the lines the run rewrites, as a unified diff on standard
    // output.
    bool diff = false;
    // Keep every new value within the game's limits (see RunOptions::clamp).
    bool clamp = false;
    // A recipe file whose rules the run applies in place of `settings`.
    std::optional<std::string> recipePath;
    // Where the recipe of `settings` goes instead of a run: a file, or "-".
    std::optional<std::string> saveRecipePath;
    // Where the CSV report of the units goes: a file, or "-" for standard output.
    std::optional<std::string> reportPath;
    // The report's field separator: a comma, or a semicolon for spreadsheets
    // that read a comma as the decimal point.
    char reportSeparator = ',';
    // Check the file, and the planned run when rules are given, instead of a
    // run (see CheckUnitFile); nothing is written.
    bool check = false;
    // Whether a rule option was given (a recipe brings its rules itself).
    bool ruleGiven = false;
};

// The outcome of parsing: either options to run with, or an exit with text.
struct ParseResult {
    enum class Action { Run, Exit };
    Action action = Action::Run;
    CliOptions options;
    int exitCode = 0;    // for Exit: 0 for --help/--version, 2 for usage errors
    std::string output;  // for Exit: text for standard output (help, version)
    std::string error;   // for Exit: text for standard error (usage errors)
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace unitbatch::cli
