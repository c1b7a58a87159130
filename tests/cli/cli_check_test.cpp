// The companion's --check, end to end: one small file per kind of finding,
// printed as compilers print theirs, the exit statuses, and no file written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli_run.h"

namespace unitbatch {
namespace {

using testing::CliTest;
using testing::Outcome;
using testing::ReadFile;
using testing::WriteFile;

// One case of the parameterized check. It holds the text written as units.txt, the options placed
// between --check and the file name, the exit status, and the exact lines expected on standard
// output, one per finding.
struct CheckCase {
    const char* name;
    std::string file;  // the checked file, units.txt
    // Extra options go after --check and before units.txt. They are empty for most cases; the
    // limit cases use them to plan a change whose new values are checked.
    std::vector<std::string> args;
    // 0 when there is no finding and 3 when at least one is printed, as the help text checked at
    // the end states.
    int exitCode;
    // Compared whole and in order against OutLines(). Each line reads "units.txt:<line>: <kind>:
    // ...", the way compilers print theirs.
    std::vector<std::string> out;
};

// Lets googletest name a failing case by its name instead of dumping the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// An eleven-field stat_pri line with attack 5. The limit cases add to it: 5 + 60 = 65 passes the
// limit of 63, while 5 + 58 = 63 stays within it.
const std::string kStatPri = "stat_pri 5, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\r\n";

// In EndOfInput the Ctrl-Z line is the file's third, and the 24 bytes it cuts off are "\x1a\r\n"
// (3), "type b\r\n" (8) and "ownership y\r\n" (13). In UnfinishedUnit, type b on the third line
// comes before a's ownership, so both are read as unit a. CarriageReturn and its --keep-layout
// twin share one text, so the option alone turns that finding off.
const CheckCase kCases[] = {
    {"CleanFile", ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"), {}, 0, {}},
    {"UnfinishedUnit",
     "type a\r\nstat_mental 4, 1\r\ntype b\r\nownership x\r\n",
     {},
     3,
     {"units.txt:3: unfinished-unit: юнит «b» начинается до строки ownership юнита «a» (строка "
      "1): оба читаются как один юнит «a»"}},
    {"EndOfInput",
     "type a\r\nownership x\r\n\x1a\r\ntype b\r\nownership y\r\n",
     {},
     3,
     {"units.txt:3: end-of-input: байт 26 (Ctrl-Z) в начале строки завершает чтение: 3 строки "
      "(24 байта) с него до конца файла не читаются и не копируются"}},
    {"CarriageReturn",
     "type a\r\nstat_mental 4,\r\r 1\r\nownership x\r\n",
     {},
     3,
     {"units.txt:2: carriage-return: 2 возврата каретки (байт 13) не в конце строки: прогон их "
      "отбрасывает"}},
    {"CarriageReturnKeepingTheLayout",
     "type a\r\nstat_mental 4,\r\r 1\r\nownership x\r\n",
     {"--keep-layout"},
     0,
     {}},
    {"NoOwnership",
     "type a\r\nstat_mental 4, 1\r\n",
     {},
     3,
     {"units.txt:1: no-ownership: чтение кончается внутри юнита «a», до его строки ownership: "
      "прогон оставляет юнит как есть"}},
    {"NoUnits",
     "# Network services, Internet style\ntcpmux\t\t1/tcp\necho\t\t7/tcp\n",
     {},
     3,
     {"units.txt:1: no-units: в файле нет ни одного юнита (ни одной строки type): прогону нечего "
      "менять"}},
    {"NoUnitsInEmptyFile",
     "",
     {},
     3,
     {"units.txt:1: no-units: в файле нет ни одного юнита (ни одной строки type): прогону нечего "
      "менять"}},
    {"ThreeNumbers",
     ReadFile(UNITBATCH_FIXTURES "/three_typos.txt"),
     {},
     3,
     {"units.txt:10: number: Численность отряда (soldier 2) юнита «desert archers» (строка 5): "
      "'4O' — не целое число",
      "units.txt:21: number: Цена (stat_cost 2) юнита «desert archers» (строка 5): '490 5' — не "
      "целое число",
      "units.txt:43: number: Атака (stat_pri 1) (rebalance_statblock) юнита «desert cavalry» "
      "(строка 24): '1O' — не целое число"}},
    {"Limit",
     "type g\r\nsoldier s, 40\r\nattributes general_unit\r\nownership x\r\n",
     {},
     3,
     {"units.txt:2: limit: Численность отряда (soldier 2) юнита «g» (строка 1): 40 — вне "
      "пределов игры (от 6 до 31 у юнита полководца)"}},
    {"LimitAfterTheChange",
     "type a\r\n" + kStatPri + "ownership x\r\n",
     {"--characteristic=attack", "--function=add", "--whole=60"},
     3,
     {"units.txt:2: limit: Атака (stat_pri 1) юнита «a» (строка 1) после изменения: 65 — вне "
      "пределов игры (не больше 63)"}},
    {"LimitOfTheRebalancedStatsAfterTheChange",
     "type a\r\nstat_cost 1, 300, 90\r\nownership x\r\nrebalance_statblock\r\n"
     "stat_cost 2, 300, 90\r\n",
     {"--characteristic=turns", "--function=subtract", "--whole=2", "--rebalance"},
     3,
     {"units.txt:2: limit: Скорость найма (stat_cost 1) юнита «a» (строка 1) после изменения: -1 "
      "— вне пределов игры (от 0 до 244)"}},
    {"WithinTheLimitAfterTheChange",
     "type a\r\n" + kStatPri + "ownership x\r\n",
     {"--characteristic=attack", "--function=add", "--whole=58"},
     0,
     {}},
    {"DuplicateName",
     "type Archers\r\nownership x\r\ntype archers\r\nownership y\r\n",
     {},
     3,
     {"units.txt:3: duplicate-name: второй юнит с именем «archers»: первый — «Archers» (строка "
      "1)"}},
    {"Fields",
     "type a\r\nstat_sec 0, 0, no ; 0, 0, no, no, no, none, 25 ,1\r\nownership x\r\n",
     {},
     3,
     {"units.txt:2: fields: в строке stat_sec юнита «a» (строка 1) 3 поля, а нужно 11"}},
};

// Joins CliTest's folder and Run helper with the CheckCase parameter.
class CliCheckTest : public CliTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CliCheckTest, PrintsEachFindingAndWritesNothing) {
    const CheckCase& c = GetParam();
    // The case's text goes into units.txt rather than the input fixture, so every finding is
    // prefixed with units.txt.
    WriteFile(dir.File("units.txt"), c.file);
    // --check always comes first and the file name last, with the case's options between them.
    std::vector<std::string> args = {"--check"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("units.txt");
    const Outcome r = Run(args);
    // On a wrong status the program's standard error is shown, so a refusal is visible at once.
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // Findings go to standard output only; standard error stays empty even with status 3.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.OutLines(), c.out);
    // Exactly these four names: no _new_ output and no other file appears, even in the cases that
    // plan a change with --characteristic.
    EXPECT_EQ(dir.Names(),
              (std::set<std::string>{"export_descr_unit.txt", "units.txt", "out.txt", "err.txt"}));
    // The checked file is left byte for byte as written, Ctrl-Z and stray carriage returns
    // included.
    EXPECT_EQ(ReadFile(dir.File("units.txt")), c.file);
}

// Test names come from CheckCase::name, so names must stay unique and be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Kinds, CliCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A recipe's rules are the planned run's: its new values are checked, and
// nothing is written.
TEST_F(CliTest, CheckOfARecipe) {
    // Two rules in order: soldiers doubled, then attack plus 1.
    WriteFile(dir.File("recipe.toml"),
              "[[rule]]\ncharacteristic = \"soldiers\"\nmode = \"double\"\n\n"
              "[[rule]]\ncharacteristic = \"attack\"\nfunction = \"add\"\nwhole = 1\n");
    // Unit g is a general's unit (attributes general_unit) and h is not; both start at 20 soldiers
    // and attack 5.
    WriteFile(input, "type g\r\nsoldier s, 20\r\nattributes general_unit\r\n" + kStatPri +
                         "ownership x\r\ntype h\r\nsoldier s, 20\r\n" + kStatPri +
                         "ownership x\r\n");
    const Outcome r = Run({"--check", "--recipe=recipe.toml", "export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    // Only g is reported. 20 doubled is 40, above 31 for a general's unit, while h's 40 is within
    // 6 to 60, and attack 5 + 1 = 6 stays under 63. The finding points at g's soldier line, the
    // file's second.
    EXPECT_EQ(r.OutLines(), (std::vector<std::string>{
                                "export_descr_unit.txt:2: limit: Численность отряда (soldier 2) "
                                "юнита «g» (строка 1) после изменения: 40 — вне пределов игры "
                                "(от 6 до 31 у юнита полководца)"}));
    // recipe.toml stays, and no output file appears.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"export_descr_unit.txt", "recipe.toml", "out.txt",
                                                  "err.txt"}));
}

// A command that ends before any finding is printed. lastErrLine is matched whole against the last
// line of standard error, or for status 2 searched for anywhere in it.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string lastErrLine;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CliCheckRefusedTest : public CliTest, public ::testing::WithParamInterface<RefusedCase> {};

// Nothing is checked, nothing written, and the status and the message say why.
TEST_P(CliCheckRefusedTest, ExitsWithItsStatus) {
    // No units.txt is written here: the cases use the input fixture or a missing file.
    const RefusedCase& c = GetParam();
    const Outcome r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // Standard output stays empty, so nothing that looks like a finding is printed.
    EXPECT_EQ(r.out, "");
    // For status 2 the message need not be the last line of standard error, so only its presence
    // is checked.
    if (c.exitCode == 2) {
        EXPECT_NE(r.err.find(c.lastErrLine), std::string::npos) << r.err;
    } else {
        EXPECT_EQ(r.LastErrLine(), c.lastErrLine);
    }
    // Only the input fixture and the captured streams remain.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"export_descr_unit.txt", "out.txt", "err.txt"}));
}

// Status 1 marks a check that starts and fails: a missing file, or a division by zero in the
// planned change, which is computed under --check too. Status 2 marks options that cannot go with
// --check, or no input at all.
INSTANTIATE_TEST_SUITE_P(
    Statuses, CliCheckRefusedTest,
    ::testing::Values(
        RefusedCase{"MissingFile", {"--check", "no_such_file.txt"}, 1, "File not found"},
        RefusedCase{"DivisionByZero",
                    {"--check", "--function=divide", "--whole=0", "export_descr_unit.txt"},
                    1,
                    "Floating point division by zero"},
        RefusedCase{"WithDryRun",
                    {"--check", "--dry-run", "export_descr_unit.txt"},
                    2,
                    "--check: cannot be given with --dry-run"},
        RefusedCase{"WithReport",
                    {"--check", "--report=units.csv", "export_descr_unit.txt"},
                    2,
                    "--check: cannot be given with --report"},
        RefusedCase{"WithSaveRecipe",
                    {"--check", "--save-recipe=recipe.toml", "export_descr_unit.txt"},
                    2,
                    "--check: cannot be given with --save-recipe"},
        RefusedCase{"WithoutInput", {"--check"}, 2, "INPUT is required"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32  // a full disk to order: /dev/full
// Findings that cannot be printed were never told: a failure.
TEST_F(CliTest, CheckFindingsOnFullDisk) {
    // A unit with no ownership line, so at least one finding (no-ownership) has to be printed.
    WriteFile(input, "type a\r\n");
    const Outcome r = Run({"--check", "export_descr_unit.txt"}, testing::Destination("/dev/full"),
                          dir.path() / "err.txt");
    // Findings lost to the full disk turn the expected 3 into a failure, 1.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The last line of standard error names the stream and the failure.
    EXPECT_EQ(r.LastErrLine(), "Standard output: Disk full");
}
#endif

// The help describes the check, its kinds and the limits of the engine's
// table.
TEST_F(CliTest, HelpDescribesTheCheck) {
    // --help exits 0 and prints to standard output.
    const Outcome r = Run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    // The limit lines are matched with their indentation and newline, so the table's column layout
    // is part of what is tested. Their ranges match the limit findings above, such as 6 to 60
    // soldiers and at most 31 for a general.
    for (const char* text :
         {"--check", "unfinished-unit", "end-of-input", "carriage-return", "no-ownership",
          "no-units", "number", "limit", "duplicate-name", "fields", "0 no finding, 3 at least one",
          "    attack              at most 63\n", "    shield              at most 31\n",
          "    soldiers            from 6 to 60, at most 31 for a general's unit\n",
          "    turns               from 0 to 244\n", "    heat                from -2 to 5\n"}) {
        // On failure the missing text itself is printed.
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace unitbatch
