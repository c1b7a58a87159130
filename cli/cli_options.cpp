#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <sstream>

namespace unitbatch::cli {
namespace {

constexpr const char* kProgram = "unitbatch-cli";
constexpr const char* kVersion = "unitbatch-cli 0.1";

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

void ApplyCategories(const std::string& list, TConversionSettings& s) {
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
    TConversionSettings& s = options.settings;

    CLI::App app(
        "Changes the morale of the units in a unit description file and writes the "
        "result as _new_<name> beside it.",
        kProgram);
    app.set_version_flag("--version", kVersion);

    std::string categories, factionsFile, moraleRange, costRange, turnsRange;
    std::string mode = "function", function = "multiply";
    std::string absolute, whole, tenths;

    app.add_flag("--use-filter", s.useFilter, "master filter switch");
    app.add_flag("--category-filter", s.useCategoryFilter, "enable the category condition");
    auto* categoriesOption =
        app.add_option("--categories", categories,
                       "categories that pass, comma-separated from cavalry,infantry,siege,handler "
                       "(default: all four; an empty LIST: none)");
    categoriesOption->type_name("LIST");
    app.add_flag("--faction-filter", s.useFactionFilter, "enable the faction condition");
    app.add_option("--factions-file", factionsFile,
                   "faction lines, one per line (default: the 20 default factions)")
        ->type_name("FILE");
    auto* morale = app.add_option("--morale-range", moraleRange,
                                  "enable the morale range with these inclusive bounds");
    morale->type_name("FROM,TO");
    auto* cost = app.add_option("--cost-range", costRange, "enable the cost range");
    cost->type_name("FROM,TO");
    auto* turns = app.add_option("--turns-range", turnsRange, "enable the recruitment-turns range");
    turns->type_name("FROM,TO");
    app.add_option("--mode", mode, "change mode (default function)")
        ->check(CLI::IsMember({"absolute", "function", "double"}))
        ->type_name("MODE");
    auto* absoluteOption =
        app.add_option("--absolute", absolute, "new morale in absolute mode (default 10)");
    absoluteOption->type_name("N");
    app.add_option("--function", function, "(default multiply)")
        ->check(CLI::IsMember({"multiply", "divide", "add", "subtract"}))
        ->type_name("FUNCTION");
    auto* wholeOption =
        app.add_option("--whole", whole, "the coefficient's whole part (default 2)");
    wholeOption->type_name("N");
    auto* tenthsOption = app.add_option("--tenths", tenths, "the coefficient's tenths (default 0)");
    tenthsOption->type_name("N");
    bool noSync = false;
    app.add_flag("--no-sync", noSync,
                 "do not sync the output to disk (faster on huge files; a power loss soon "
                 "after may lose it, a kill still leaves no partial file)");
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
        if (categoriesOption->count() > 0) ApplyCategories(categories, s);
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
        s.changeMode = mode == "absolute" ? ChangeMode::Absolute
                       : mode == "double" ? ChangeMode::Double
                                          : ChangeMode::Function;
        s.function = function == "divide"     ? kDivide
                     : function == "add"      ? kAdd
                     : function == "subtract" ? kSubtract
                                              : kMultiply;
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
