#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "platform/output_path.h"

namespace unitbatch::cli {
namespace {

constexpr const char* kProgram = "unitbatch-cli";
constexpr const char* kVersion = "unitbatch-cli " UNITBATCH_VERSION;

constexpr const char* kExamples =
    "Examples:\n"
    "  The cavalry of romans_julii: both conditions must hold (julii.txt holds the one\n"
    "  line romans_julii):\n"
    "    unitbatch-cli --use-filter --match=all --category-filter --categories=cavalry \\\n"
    "        --faction-filter --factions-file=julii.txt export_descr_unit.txt\n"
    "  Costs 20 % up, custom battles included (the campaign cost and, in stat_cost\n"
    "  lines of six fields or more, the custom-battle cost):\n"
    "    unitbatch-cli --characteristic=cost --whole=1 --tenths=2 export_descr_unit.txt\n"
    "  The remastered rebalanced stats too (every morale doubled, the rebalanced\n"
    "  morale after rebalance_statblock as well):\n"
    "    unitbatch-cli --rebalance export_descr_unit.txt\n";

int RequireInt(const std::string& option, const std::string& text) {
    if (const auto value = ParseDecimalInt32(text)) return *value;
    throw CLI::ValidationError(option, "'" + text + "' is not a 32-bit decimal integer");
}

// "FROM,TO" into two integers.
std::pair<int, int> RequireRange(const std::string& option, const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        throw CLI::ValidationError(option, "expected FROM,TO but got '" + text + "'");
    }
    return {RequireInt(option, text.substr(0, comma)), RequireInt(option, text.substr(comma + 1))};
}

void ApplyCategories(const std::string& list, ConversionSettings& s) {
    s.categoryCavalry = s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
    std::stringstream stream(list);
    std::string name;
    while (std::getline(stream, name, ',')) {
        if (name == "cavalry") {
            s.categoryCavalry = true;
        } else if (name == "infantry") {
            s.categoryInfantry = true;
        } else if (name == "siege") {
            s.categorySiege = true;
        } else if (name == "handler") {
            s.categoryHandler = true;
        } else {
            throw CLI::ValidationError("--categories", "unknown category '" + name +
                                                           "' (expected cavalry, infantry, "
                                                           "siege or handler)");
        }
    }
}

// The report is put in place by renaming, so it must not name the input or
// the output: that would replace one of them with the table.
void RequireReportPathApart(const std::string& report, const std::string& input) {
    if (report.empty()) throw CLI::ValidationError("--report", "FILE must not be empty");
    if (report == "-") return;
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Absolute first: a relative path none of whose parts exist stays relative.
    const auto canonical = [&](const std::string& path) {
        return fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    };
    const fs::path reportPath = canonical(report);
    for (const std::string& other : {input, OutputPathFor(input)}) {
        const bool samePath = !reportPath.empty() && reportPath == canonical(other);
        if (samePath || fs::equivalent(report, other, ignored)) {
            throw CLI::ValidationError("--report",
                                       "'" + report + "' names the input or the output file");
        }
    }
}

std::string UsageError(const std::string& message) {
    return std::string(kProgram) + ": " + message + "\nUsage: " + kProgram +
           " [OPTIONS] INPUT\nRun '" + kProgram + " --help' for the options.\n";
}

}  // namespace

std::optional<int> ParseDecimalInt32(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    CliOptions& options = result.options;
    ConversionSettings& s = options.settings;

    CLI::App app(
        "Changes the morale, cost or recruitment turns of the units in a unit description "
        "file and writes the result as _new_<name> beside it.",
        kProgram);
    app.set_version_flag("--version", kVersion);
    app.footer(kExamples);
    // Options are "--name" everywhere. CLI11 would take "/name" for an option
    // on Windows, and so a path that starts with '/' (the root of the current
    // drive there) for an unknown option.
    app.allow_windows_style_options(false);

    std::string categories, factionsFile, moraleRange, costRange, turnsRange;
    std::string match = "any", characteristic = "morale", mode = "function", function = "multiply";
    std::string absolute, whole, tenths;

    app.add_flag("--use-filter", s.useFilter,
                 "master filter switch: change only the units that pass the enabled "
                 "conditions, as --match says (default: off, every unit is changed)");
    app.add_option("--match", match,
                   "with --use-filter, a unit passes when any enabled condition holds for it, "
                   "or only when all of them do; with none enabled, no unit passes "
                   "(default: any)")
        ->check(CLI::IsMember({"any", "all"}))
        ->type_name("HOW");
    app.add_flag("--category-filter", s.useCategoryFilter,
                 "enable the category condition (default: off)");
    auto* categoriesOption =
        app.add_option("--categories", categories,
                       "categories that pass, comma-separated from cavalry,infantry,siege,handler; "
                       "an empty LIST: none (default: all four)");
    categoriesOption->type_name("LIST");
    app.add_flag("--faction-filter", s.useFactionFilter,
                 "enable the faction condition (default: off)");
    app.add_option("--factions-file", factionsFile,
                   "faction lines, one per line, read like the window's list "
                   "(default: the 20 default factions)")
        ->type_name("FILE");
    auto* morale =
        app.add_option("--morale-range", moraleRange,
                       "enable the morale range with these inclusive bounds (default: off)");
    morale->type_name("FROM,TO");
    auto* cost = app.add_option("--cost-range", costRange,
                                "enable the cost range with these inclusive bounds (default: off)");
    cost->type_name("FROM,TO");
    auto* turns = app.add_option("--turns-range", turnsRange,
                                 "enable the recruitment-turns range with these inclusive bounds "
                                 "(default: off)");
    turns->type_name("FROM,TO");
    app.add_option("--characteristic", characteristic,
                   "what to change: morale (in stat_mental), cost (the campaign cost and, in "
                   "lines with six fields or more, the custom-battle cost of stat_cost, each "
                   "from its own value) or turns (the recruitment turns of stat_cost) "
                   "(default: morale)")
        ->check(CLI::IsMember({"morale", "cost", "turns"}))
        ->type_name("WHICH");
    app.add_flag("--rebalance", s.changeRebalancedStats,
                 "also change the rebalanced stats of remastered files: in the lines after a "
                 "selected unit's ownership line up to the next type line, the stat lines "
                 "after the first rebalance_statblock line, from their own values "
                 "(default: off)");
    app.add_option("--mode", mode, "change mode (default: function)")
        ->check(CLI::IsMember({"absolute", "function", "double"}))
        ->type_name("MODE");
    auto* absoluteOption =
        app.add_option("--absolute", absolute, "new value in absolute mode (default: 10)");
    absoluteOption->type_name("N");
    app.add_option("--function", function,
                   "what function mode does with the coefficient (default: multiply)")
        ->check(CLI::IsMember({"multiply", "divide", "add", "subtract"}))
        ->type_name("FUNCTION");
    auto* wholeOption = app.add_option(
        "--whole", whole, "the coefficient's whole part, any 32-bit integer (default: 2)");
    wholeOption->type_name("N");
    auto* tenthsOption = app.add_option(
        "--tenths", tenths, "the coefficient's tenths, any 32-bit integer (default: 0)");
    tenthsOption->type_name("N");
    bool noSync = false;
    app.add_flag("--no-sync", noSync,
                 "do not sync the output to disk: faster on huge files; a power loss soon "
                 "after may lose it, a kill still leaves no partial file (default: off, the "
                 "output is synced)");
    app.add_flag("--dry-run", options.dryRun,
                 "do the whole run, with its log, errors and exit status, but create no file; "
                 "the log leaves out its first line (default: off)");
    std::string reportPath;
    app.add_option("--report", reportPath,
                   "write a CSV table of every unit to FILE, or to standard output for - (the "
                   "log then goes to standard error); complete or not at all (default: none)")
        ->type_name("FILE");
    app.add_option("INPUT", options.inputPath, "the unit description file")->required();

    try {
        // CLI11 wants the arguments last-first, without the program name. An
        // empty "--opt=" is passed as "--opt" "" so that the empty value is
        // taken as given instead of swallowing the next argument.
        std::vector<std::string> reversed;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
            if (it->size() > 3 && it->starts_with("--") && it->back() == '=') {
                reversed.emplace_back();
                reversed.push_back(it->substr(0, it->size() - 1));
            } else {
                reversed.push_back(*it);
            }
        }
        app.parse(reversed);

        options.syncOutput = !noSync;
        s.match = match == "all" ? FilterMatch::All : FilterMatch::Any;
        if (categoriesOption->count() > 0) ApplyCategories(categories, s);
        if (app.count("--report") > 0) {
            RequireReportPathApart(reportPath, options.inputPath);
            options.reportPath = reportPath;
        }
        if (app.count("--factions-file") > 0) {
            options.factionsFile = factionsFile;
        }
        if (morale->count() > 0) {
            s.useMoraleRange = true;
            std::tie(s.moraleFrom, s.moraleTo) = RequireRange("--morale-range", moraleRange);
        }
        if (cost->count() > 0) {
            s.useCostRange = true;
            std::tie(s.costFrom, s.costTo) = RequireRange("--cost-range", costRange);
        }
        if (turns->count() > 0) {
            s.useTurnsRange = true;
            std::tie(s.turnsFrom, s.turnsTo) = RequireRange("--turns-range", turnsRange);
        }
        s.characteristic = characteristic == "cost"    ? Characteristic::Cost
                           : characteristic == "turns" ? Characteristic::RecruitmentTurns
                                                       : Characteristic::Morale;
        s.changeMode = mode == "absolute" ? ChangeMode::Absolute
                       : mode == "double" ? ChangeMode::Double
                                          : ChangeMode::Function;
        s.function = function == "divide"     ? ChangeFunction::Divide
                     : function == "add"      ? ChangeFunction::Add
                     : function == "subtract" ? ChangeFunction::Subtract
                                              : ChangeFunction::Multiply;
        if (absoluteOption->count() > 0) s.absoluteValue = RequireInt("--absolute", absolute);
        if (wholeOption->count() > 0) s.wholePart = RequireInt("--whole", whole);
        if (tenthsOption->count() > 0) s.tenths = RequireInt("--tenths", tenths);
    } catch (const CLI::CallForHelp&) {
        result.action = ParseResult::Action::Exit;
        result.output = app.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.action = ParseResult::Action::Exit;
        result.output = std::string(kVersion) + "\n";
        return result;
    } catch (const CLI::Error& e) {
        result.action = ParseResult::Action::Exit;
        result.exitCode = 2;
        result.error = UsageError(e.what());
        return result;
    }
    return result;
}

}  // namespace unitbatch::cli
