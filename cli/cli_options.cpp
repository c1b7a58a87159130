/*
 * Turns the program's arguments into a ParseResult: either settings for a run or an exit with
 * help, version or usage text. ParseCommandLine binds each option to a local string or straight to
 * the ConversionSettings inside the result, and lets CLI11 parse. It then checks the combinations
 * CLI11 cannot express: a recipe against rule options, a check against writing options, a diff
 * with a dry run, and the report path kept apart from the input and the output. Last, it converts
 * the text values through the helpers above it. Any CLI11 error, including the ValidationErrors
 * those helpers throw, becomes exit code 2 with a usage reminder.
 */
#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "check_help.h"
#include "platform/output_path.h"
#include "recipe/rule_words.h"
#include "units/integer_text.h"
#include "units/stat_catalogue.h"

namespace unitbatch::cli {
namespace {

// kVersion is built by literal concatenation, so UNITBATCH_VERSION must expand to a string
// literal.
constexpr const char* kProgram = "unitbatch-cli";
constexpr const char* kVersion = "unitbatch-cli " UNITBATCH_VERSION;

// Printed last in --help, after the recipe text; every option named here is one that
// ParseCommandLine registers, so renaming an option means changing its example too.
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
    "    unitbatch-cli --rebalance export_descr_unit.txt\n"
    "  Attack +2 for every unit of romans_julii:\n"
    "    unitbatch-cli --characteristic=attack --function=add --whole=2 --use-filter \\\n"
    "        --faction-filter --factions-file=julii.txt export_descr_unit.txt\n"
    "  Double the soldiers of light infantry:\n"
    "    unitbatch-cli --characteristic=soldiers --mode=double --use-filter --match=all \\\n"
    "        --category-filter --categories=infantry --classes=light export_descr_unit.txt\n"
    "  Every problem of a file, and the values that attack x1.5 would push past the\n"
    "  game's limits:\n"
    "    unitbatch-cli --check export_descr_unit.txt\n"
    "    unitbatch-cli --check --characteristic=attack --whole=1 --tenths=5 \\\n"
    "        export_descr_unit.txt\n"
    "  Upkeep x1.5 for the units whose name matches *cavalry*, with a clean diff:\n"
    "    unitbatch-cli --characteristic=upkeep --whole=1 --tenths=5 --use-filter \\\n"
    "        --name='*cavalry*' --keep-layout export_descr_unit.txt\n";

// The keys of the rules shown here are the names listed in kRuleOptions without their dashes.
constexpr const char* kRecipes =
    "Recipes:\n"
    "  A recipe is a TOML file of rules that one run applies to each unit in turn,\n"
    "  each rule seeing what the earlier ones left. Its keys are the rule options'\n"
    "  long names without the dashes, with the same defaults; ranges are arrays of\n"
    "  two integers, lists arrays of strings; keep-layout = true may head it.\n"
    "  --save-recipe writes the rule of the options given. This one is run with\n"
    "    unitbatch-cli --recipe=rebalance.toml export_descr_unit.txt\n"
    "\n"
    "    # Roman cavalry attack +2\n"
    "    [[rule]]\n"
    "    characteristic = \"attack\"\n"
    "    use-filter = true\n"
    "    match = \"all\"\n"
    "    category-filter = true\n"
    "    categories = [\"cavalry\"]\n"
    "    faction-filter = true\n"
    "    factions = [\"romans_julii\", \"romans_brutii\", \"romans_scipii\"]\n"
    "    function = \"add\"\n"
    "    whole = 2\n"
    "\n"
    "    # Every unit's upkeep x1.1\n"
    "    [[rule]]\n"
    "    characteristic = \"upkeep\"\n"
    "    whole = 1\n"
    "    tenths = 1\n"
    "\n"
    "    # Soldiers doubled for the units whose name matches *peasant*\n"
    "    [[rule]]\n"
    "    characteristic = \"soldiers\"\n"
    "    use-filter = true\n"
    "    name = [\"*peasant*\"]\n"
    "    mode = \"double\"\n"
    "\n";

// The help's closing text: the catalogue, the comment rule, recipes, then the
// examples.
std::string HelpFooter() {
    // One line per catalogue stat: two blanks, the name padded to column 20, then where the stat
    // lives.
    std::string text = "Stats (--characteristic, --range):\n";
    for (const CatalogueStat& stat : StatCatalogue()) {
        std::string line = "  " + std::string(stat.name);
        // Pads with blanks up to 20 bytes, so "  morale" gets 12 blanks; a name of 18 bytes or
        // more is cut short instead.
        line.resize(20, ' ');
        line += std::string(stat.keyword) + " field " + std::to_string(stat.field);
        // The cost stat also changes field 6 of stat_cost (the custom-battle cost), so its line
        // says so.
        if (stat.characteristic == Characteristic::Cost) line += " and 6";
        text += line + "\n";
    }
    text +=
        "  KEYWORD:FIELD       field FIELD (from 1) of the lines of KEYWORD\n"
        "Fields are the comma-separated pieces of a line's data, its bytes after the\n"
        "keyword up to its first ';': the rest of the line is a comment, never read and\n"
        "written back as it was. A keyword other than type, ownership, category,\n"
        "stat_mental and stat_cost must be followed by a blank or the line's end, so\n"
        "that stat_pri does not take stat_pri_armour lines. In a selected unit the last\n"
        "line that has the field gives the old value, and every such line gets the new\n"
        "one; a unit without one is left alone.\n\n";
    // Closing order: catalogue and comment rule, then the --check text, then recipes, then
    // examples.
    return text + CheckHelp() + kRecipes + kExamples;
}

// TryReadDecimal gives no value for any text it cannot read as a 32-bit decimal; that becomes a
// ValidationError naming the option, so it ends in exit code 2.
int RequireInt(const std::string& option, const std::string& text) {
    if (const auto value = TryReadDecimal(text)) return *value;
    throw CLI::ValidationError(option, "'" + text + "' is not a 32-bit decimal integer");
}

// "FROM,TO" into two integers.
std::pair<int, int> RequireRange(const std::string& option, const std::string& text) {
    // Only the first comma splits. Everything after it must read as one integer on its own, so
    // "5,10" gives {5, 10}. The order of the two bounds is not checked here.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        throw CLI::ValidationError(option, "expected FROM,TO but got '" + text + "'");
    }
    return {RequireInt(option, text.substr(0, comma)), RequireInt(option, text.substr(comma + 1))};
}

// The categories named in a comma-separated list.
void RequireCategories(const std::string& list, ConversionSettings& s) {
    // Entries are kept as given, blanks and empty ones included, for ApplyCategories to judge. An
    // empty list yields no names at all, which the option's help calls "none".
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ',');) names.push_back(name);
    std::string error;
    // ApplyCategories reports a bad name through `error`, which becomes the message of the
    // --categories error.
    if (!ApplyCategories(names, s, error)) throw CLI::ValidationError("--categories", error);
}

// A comma-separated list, each entry trimmed of blanks; empty entries left
// out.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> entries;
    std::stringstream stream(list);
    std::string entry;
    while (std::getline(stream, entry, ',')) {
        // Trims blanks and tabs on both sides. For example, " light , ,heavy" gives "light"
        // (first=1, last=5, length 5), skips the all-blank entry, and keeps "heavy".
        const auto first = entry.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        entries.push_back(entry.substr(first, entry.find_last_not_of(" \t") - first + 1));
    }
    return entries;
}

// "STAT:FROM,TO" into a range over a field stat.
StatRange RequireStatRange(const std::string& text) {
    // ParseStatRange returns no value and fills `error` for text it rejects.
    std::string error;
    const auto range = ParseStatRange(text, error);
    if (!range) throw CLI::ValidationError("--range", error);
    return *range;
}

// The report is put in place by renaming, so it must not name the input or
// the output: that would replace one of them with the table.
void RequireReportPathApart(const std::string& report, const std::string& input) {
    // "-" means standard output, which no file can collide with.
    if (report.empty()) throw CLI::ValidationError("--report", "FILE must not be empty");
    if (report == "-") return;
    namespace fs = std::filesystem;
    // Filesystem failures are ignored: a failed weakly_canonical gives an empty path, and a failed
    // equivalent gives false.
    std::error_code ignored;
    // Absolute first: a relative path none of whose parts exist stays relative.
    const auto canonical = [&](const std::string& path) {
        // weakly_canonical resolves symlinks in the parts that exist and normalises the rest, so
        // "dir/../units.txt" and "units.txt" compare equal.
        return fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    };
    // Checked against both the input and the output path (the _new_ name OutputPathFor gives).
    const fs::path reportPath = canonical(report);
    for (const std::string& other : {input, OutputPathFor(input)}) {
        // Two failed canonicalisations would both be empty and compare equal, so an empty report
        // path never counts as a match. equivalent also catches hard links, which canonical paths
        // can miss.
        const bool samePath = !reportPath.empty() && reportPath == canonical(other);
        if (samePath || fs::equivalent(report, other, ignored)) {
            throw CLI::ValidationError("--report",
                                       "'" + report + "' names the input or the output file");
        }
    }
}

// The options that make up a rule: a recipe brings its own.
constexpr const char* kRuleOptions[] = {
    "--use-filter",     "--match",          "--category-filter", "--categories",
    "--faction-filter", "--factions-file",  "--morale-range",    "--cost-range",
    "--turns-range",    "--classes",        "--attributes",      "--name",
    "--range",          "--characteristic", "--rebalance",       "--mode",
    "--absolute",       "--function",       "--whole",           "--tenths"};

// For example "unitbatch-cli: MESSAGE", then the usage line, then a pointer to --help, each ending
// in a line end.
std::string UsageError(const std::string& message) {
    return std::string(kProgram) + ": " + message + "\nUsage: " + kProgram +
           " [OPTIONS] INPUT\nRun '" + kProgram + " --help' for the options.\n";
}

}  // namespace

// `options` and `s` refer into `result`, so the flags bound below write straight into what is
// returned. The result starts as Action::Run with exit code 0.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    CliOptions& options = result.options;
    ConversionSettings& s = options.settings;

    CLI::App app(
        "Changes a number of the units in a unit description file (morale, cost, recruitment "
        "turns, attack, armour, soldiers, upkeep and the other stats of the catalogue, or any "
        "field of a keyword's lines) and writes the result as _new_<name> beside it.",
        kProgram);
    // --version raises CallForVersion during parse, which the catch below turns into an exit
    // printing kVersion.
    app.set_version_flag("--version", kVersion);
    app.footer(HelpFooter());
    // Options are "--name" everywhere. CLI11 would take "/name" for an option
    // on Windows, and so a path that starts with '/' (the root of the current
    // drive there) for an unknown option.
    app.allow_windows_style_options(false);

    // These options are read as text and converted after parsing, so that a bad value is reported
    // under its own option name.
    std::string categories, factionsFile, moraleRange, costRange, turnsRange;
    // Defaults given here are the ones the help texts state; match, mode and function are limited
    // by IsMember checks below.
    std::string match = "any", characteristic = "morale", mode = "function", function = "multiply";
    // Converted only when their option was given (checked by count), so otherwise the values
    // ConversionSettings starts with stay.
    std::string absolute, whole, tenths;

    app.add_flag("--use-filter", s.useFilter,
                 "master filter switch: change only the units that pass the enabled "
                 "conditions, as --match says (default: off, every unit is changed)");
    // IsMember rejects any other text during parse, so ParseMatch is dereferenced below without a
    // test.
    app.add_option("--match", match,
                   "with --use-filter, a unit passes when any enabled condition holds for it, "
                   "or only when all of them do; with none enabled, no unit passes "
                   "(default: any)")
        ->check(CLI::IsMember({"any", "all"}))
        ->type_name("HOW");
    app.add_flag("--category-filter", s.useCategoryFilter,
                 "enable the category condition (default: off)");
    // The option pointer is kept so that count() can tell a given --categories, even an empty one,
    // from the default.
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
    // A range option switches its range on only when it is given; its count() decides that after
    // parsing.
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
    std::string classes, attributes;
    // Repeated --name and --range options add one entry each to these vectors.
    std::vector<std::string> names, ranges;
    auto* classesOption =
        app.add_option("--classes", classes,
                       "enable the class condition: the class line's value is one of LIST, "
                       "comma-separated (light, heavy, spearmen, missile, skirmish) "
                       "(default: off)");
    classesOption->type_name("LIST");
    auto* attributesOption =
        app.add_option("--attributes", attributes,
                       "enable the attribute condition: an entry of the attributes line is one "
                       "of LIST, comma-separated (for example general_unit, mercenary_unit) "
                       "(default: off)");
    attributesOption->type_name("LIST");
    auto* namesOption = app.add_option("--name", names,
                                       "enable the name condition: the unit's name (its type "
                                       "line) matches GLOB, '*' any run, '?' one byte, letter "
                                       "case ignored; may be given more than once, any "
                                       "pattern may match (default: off)");
    // Each --name takes exactly one value, so an INPUT that follows is not swallowed as another
    // pattern.
    namesOption->type_name("GLOB")->allow_extra_args(false);
    auto* rangesOption = app.add_option(
        "--range", ranges,
        "one more condition: a line of the stat has a value from FROM to TO, bounds included; "
        "STAT is a catalogue stat other than morale, cost and turns, or KEYWORD:FIELD; may be "
        "given more than once, each a condition of its own (default: none)");
    // One value per --range for the same reason: each is a condition of its own and must not take
    // INPUT.
    rangesOption->type_name("STAT:FROM,TO")->allow_extra_args(false);
    app.add_option("--characteristic", characteristic,
                   "what to change: morale (in stat_mental), cost (the campaign cost and, in "
                   "lines with six fields or more, the custom-battle cost of stat_cost, each "
                   "from its own value), turns (the recruitment turns of stat_cost), a stat of "
                   "the catalogue below, or KEYWORD:FIELD, field FIELD (from 1) of the lines "
                   "of that keyword (default: morale)")
        ->type_name("STAT");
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
    // --no-sync is a positive flag; it is inverted into options.syncOutput after parsing.
    bool noSync = false;
    app.add_flag("--no-sync", noSync,
                 "do not sync the output to disk: faster on huge files; a power loss soon "
                 "after may lose it, a kill still leaves no partial file (default: off, the "
                 "output is synced)");
    app.add_flag("--keep-layout", options.keepLayout,
                 "change the numbers and nothing else: every line keeps its own line end, "
                 "ownership lines keep their blanks, a morale line keeps its spacing, and "
                 "carriage returns and Ctrl-Z stay where they are (default: off, every line "
                 "ends with CR LF)");
    app.add_flag("--clamp", options.clamp,
                 "keep every new value within the game's limits (attack, charge, armour and "
                 "defence at most 63, shield 31, hit points 15, soldiers 6 to 60 or 31 for a "
                 "general's unit, recruitment turns 0 to 244, heat -2 to 5, morale and costs "
                 "not below 0); such a log line ends with (ограничено: LIMIT) (default: off)");
    app.add_flag("--diff", options.diff,
                 "with --dry-run: print every line the run would rewrite as a unified diff of "
                 "INPUT against the output on standard output (the log goes to standard "
                 "error) (default: off)");
    app.add_flag("--dry-run", options.dryRun,
                 "do the whole run, with its log, errors and exit status, but create no file; "
                 "the log leaves out its first line (default: off)");
    std::string reportPath;
    app.add_option("--report", reportPath,
                   "write a CSV table of every unit to FILE, or to standard output for - (the "
                   "log then goes to standard error); complete or not at all (default: none)")
        ->type_name("FILE");
    // Starts as "," so that front() gives a comma when --report-separator is absent.
    std::string reportSeparator = ",";
    app.add_option("--report-separator", reportSeparator,
                   "the report's field separator: , or ; (for spreadsheets that read a comma "
                   "as the decimal point) (default: ,)")
        ->type_name("SEP")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // CLI11 treats an empty string from a validator as acceptance; any other string is
                // the error. Only "," and ";" pass, so the value always has exactly one character.
                return text == "," || text == ";" ? std::string()
                                                  : "'" + text + "' is neither , nor ;";
            },
            ""));
    std::string recipePath, saveRecipePath;
    app.add_option("--recipe", recipePath,
                   "run the rules of the recipe FILE (TOML, see below) one after another on "
                   "each unit, in one pass; no rule option may be given with it (default: none)")
        ->type_name("FILE");
    app.add_option("--save-recipe", saveRecipePath,
                   "write the rule the options give as a recipe to FILE, or to standard output "
                   "for -, and run nothing; INPUT is not needed (default: none)")
        ->type_name("FILE");
    app.add_flag("--check", options.check,
                 "list every problem of INPUT at once, one per line as <input>:<line>: "
                 "<kind>: <message>, and write nothing; with rule options or --recipe, the "
                 "values the run would write too; exit status 0 without a finding, 3 with "
                 "one (see Checking a file below) (default: off)");
    // An absent INPUT stays empty; it is required below unless --save-recipe is given.
    app.add_option("INPUT", options.inputPath, "the unit description file");

    try {
        // CLI11 wants the arguments last-first, without the program name. An
        // empty "--opt=" is passed as "--opt" "" so that the empty value is
        // taken as given instead of swallowing the next argument.
        std::vector<std::string> reversed;
        // CLI11's vector parse wants the arguments last-first, so they are walked from the end.
        // "--categories=" (longer than 3, starts with "--", ends with '=') pushes "" first and
        // then "--categories", which read forwards as "--categories" "". A bare "--=" is left as
        // it is.
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) {
            if (it->size() > 3 && it->starts_with("--") && it->back() == '=') {
                reversed.emplace_back();
                reversed.push_back(it->substr(0, it->size() - 1));
            } else {
                reversed.push_back(*it);
            }
        }
        // Throws CallForHelp, CallForVersion or another CLI::Error, all handled by the catches at
        // the end.
        app.parse(reversed);

        // The diff is of a run that writes nothing, so it is refused without --dry-run.
        if (options.diff && !options.dryRun) {
            throw CLI::ValidationError("--diff", "goes with --dry-run only");
        }
        // Both would go to standard output and mix.
        if (options.diff && reportPath == "-") {
            throw CLI::ValidationError("--diff",
                                       "standard output cannot hold both the diff and "
                                       "the report (--report=-)");
        }
        // count() counts only options actually given, so a default value never clashes with a
        // recipe.
        if (app.count("--recipe") > 0) {
            if (recipePath.empty())
                throw CLI::ValidationError("--recipe", "FILE must not be empty");
            // Each rule option is refused by name, so the message says which one clashed.
            for (const char* rule : kRuleOptions) {
                if (app.count(rule) > 0) {
                    throw CLI::ValidationError("--recipe",
                                               std::string("the recipe holds the rules: ") + rule +
                                                   " cannot be given with it");
                }
            }
            if (app.count("--save-recipe") > 0) {
                throw CLI::ValidationError("--save-recipe", "cannot be given with --recipe");
            }
            options.recipePath = recipePath;
        }
        // Refused because --check writes nothing: each of these would write a file or do a run.
        if (options.check) {
            // A check writes nothing and runs nothing.
            for (const char* other : {"--save-recipe", "--report", "--dry-run"}) {
                if (app.count(other) > 0) {
                    throw CLI::ValidationError("--check",
                                               std::string("cannot be given with ") + other);
                }
            }
        }
        // Set when any rule option appears, even with a value equal to its default.
        for (const char* rule : kRuleOptions) {
            if (app.count(rule) > 0) options.ruleGiven = true;
        }
        // Saving a recipe needs no INPUT; every other action does, and its absence raises a
        // RequiredError, which exits with code 2.
        if (app.count("--save-recipe") > 0) {
            if (saveRecipePath.empty()) {
                throw CLI::ValidationError("--save-recipe", "FILE must not be empty");
            }
            options.saveRecipePath = saveRecipePath;
        } else if (options.inputPath.empty()) {
            throw CLI::RequiredError("INPUT");
        }

        options.syncOutput = !noSync;
        // match is "any" or "all" here, thanks to the IsMember check.
        s.match = *ParseMatch(match);
        // Without --categories, the categories ConversionSettings starts with are left untouched.
        if (categoriesOption->count() > 0) RequireCategories(categories, s);
        // Runs after the INPUT check, so the input path it compares against is the one given (or
        // empty with --save-recipe).
        if (app.count("--report") > 0) {
            RequireReportPathApart(reportPath, options.inputPath);
            options.reportPath = reportPath;
        }
        // A separator alone would have nothing to apply to.
        if (app.count("--report-separator") > 0 && app.count("--report") == 0) {
            throw CLI::ValidationError("--report-separator", "goes with --report only");
        }
        // The validator leaves exactly one character, "," or ";".
        options.reportSeparator = reportSeparator.front();
        if (app.count("--factions-file") > 0) {
            options.factionsFile = factionsFile;
        }
        // Giving the range both enables it and sets its bounds; a bad bound throws before the run.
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
        // Called even for the default "morale", so every characteristic goes through the same
        // conversion into settings.
        std::string error;
        if (!ApplyCharacteristic(characteristic, s, error)) {
            throw CLI::ValidationError("--characteristic", error);
        }
        // "--classes=" arrives as an empty value, which enables the condition with an empty class
        // list.
        if (classesOption->count() > 0) {
            s.useClassFilter = true;
            s.classes = SplitList(classes);
        }
        if (attributesOption->count() > 0) {
            s.useAttributeFilter = true;
            s.attributes = SplitList(attributes);
        }
        // Each pattern is checked, so a repeated --name with one empty value is refused as a
        // whole.
        if (namesOption->count() > 0) {
            for (const std::string& name : names) {
                if (name.empty()) throw CLI::ValidationError("--name", "GLOB must not be empty");
            }
            s.useNameFilter = true;
            s.namePatterns = names;
        }
        // Each --range text becomes its own StatRange condition, in the order given.
        for (const std::string& range : ranges) s.statRanges.push_back(RequireStatRange(range));
        // mode and function passed their IsMember checks, so the optionals are dereferenced
        // directly.
        s.changeMode = *ParseMode(mode);
        s.function = *ParseFunction(function);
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
    // Reached only when no check threw; the action is still Run.
    return result;
}

}  // namespace unitbatch::cli
