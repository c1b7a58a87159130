// The companion's dry run and unit report, end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli_run.h"

namespace unitbatch {
namespace {

using testing::ArgsCase;
using testing::CliTest;
using testing::Outcome;
using testing::ReadFile;
using testing::WriteFile;

using Table = std::vector<std::vector<std::string>>;

// A strict RFC 4180 reader: every row ends with CR LF; a field is either
// plain (no comma, quote, CR or LF) or quoted with quotes doubled inside.
// None for anything else.
std::optional<Table> ParseCsv(const std::string& text) {
    // Empty text gives an empty table, not one row with an empty field.
    Table table;
    std::size_t i = 0;
    // A row is started only while bytes remain, so the final CR LF adds no empty row.
    while (i < text.size()) {
        std::vector<std::string>& row = table.emplace_back();
        while (true) {
            // The field is pushed before it is read. A line that is just CR LF becomes one row
            // with one empty field, and a trailing comma gives an empty last field.
            std::string& field = row.emplace_back();
            // A field is quoted only when its first byte is a quote; a quote later in a plain
            // field is refused below.
            if (i < text.size() && text[i] == '"') {
                for (++i;; ++i) {
                    // Text ending inside quotes is refused.
                    if (i == text.size()) return std::nullopt;
                    if (text[i] != '"') {
                        field += text[i];
                    } else if (i + 1 < text.size() && text[i + 1] == '"') {
                        // A doubled quote skips the first and keeps the second, so "the ""iron"""
                        // reads as: the "iron".
                        field += text[++i];
                    } else {
                        // The closing quote is passed, so the next byte must be a comma or CR LF;
                        // "a"b is refused.
                        ++i;
                        break;
                    }
                }
            } else {
                // A plain field ends at a comma or CR. A lone LF, or a quote inside the field,
                // makes the text unreadable.
                while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                    if (text[i] == '"' || text[i] == '\n') return std::nullopt;
                    field += text[i++];
                }
            }
            // A comma means another field of the same row follows.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            // With i at the end of the text, compare sees an empty string and differs, so a last
            // row without CR LF is refused, as is a lone CR.
            if (text.compare(i, 2, "\r\n") != 0) return std::nullopt;
            i += 2;
            break;
        }
    }
    return table;
}

// The columns of the report for morale and for cost: nine about the unit and its morale, then
// twelve for recruitment, costs and the rebalanced stats. A single-field change such as shield
// gets its own columns instead.
const std::vector<std::string> kHeader = {"line",
                                          "name",
                                          "category",
                                          "ownership",
                                          "morale_before",
                                          "morale_after",
                                          "recruitment_turns",
                                          "cost",
                                          "selected",
                                          "recruitment_turns_after",
                                          "cost_after",
                                          "custom_battle_cost",
                                          "custom_battle_cost_after",
                                          "rebalance_morale_before",
                                          "rebalance_morale_after",
                                          "rebalance_recruitment_turns",
                                          "rebalance_recruitment_turns_after",
                                          "rebalance_cost",
                                          "rebalance_cost_after",
                                          "rebalance_custom_battle_cost",
                                          "rebalance_custom_battle_cost_after"};

// A row: its first nine columns, then the other twelve.
std::vector<std::string> Row(std::vector<std::string> first,
                             std::vector<std::string> rest = std::vector<std::string>(12)) {
    // The twelve empty defaults let rows with no costs or rebalanced stats give just their first
    // nine fields.
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// The rows of awkward_units.txt with cavalry selected and morale times 1.5.
const Table kAwkwardRows = {
    Row({"4", "cataphract, \"the iron\"", "cavalry", "armenia pontus parthia seleucid", "7", "10",
         "2", "800", "yes"}),
    Row({"10", "spearmen with no cost line", "infantry", "greek_cities", "5", "", "", "", "no"}),
    Row({"15", "b\xe9lier", "siege", "gauls", "", "", "1", "", "no"}),
    Row({"21", "horse archers", "cavalry", "scythia", "4", "6", "1", "", "yes"}),
    Row({"27", "unfinished", "cavalry", "", "3", "", "", "", "no"}),
};

// Selects cavalry and multiplies morale by 1.5 (whole 1, tenths 5). kAwkwardRows shows morale 7
// becoming 10 and 4 becoming 6. The unit "unfinished" stays unselected and unchanged although its
// category is cavalry.
const std::vector<std::string> kCavalryTimesOneAndAHalf = {
    "--use-filter", "--category-filter", "--categories=cavalry", "--whole=1", "--tenths=5"};

// Takes args by value, so the shared option lists are never changed.
std::vector<std::string> With(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

class CliReportTest : public CliTest {
  protected:
    // Every report test starts from awkward_units.txt unless it writes its own input.
    void SetUp() override { WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/awkward_units.txt")); }

    // What the folder holds besides the input and the captured output streams.
    std::set<std::string> LeftBehind() const {
        // Names left after a run are its products: an output, a report, or temporary files.
        std::set<std::string> names = dir.Names();
        for (const char* name : {"export_descr_unit.txt", "out.txt", "err.txt"}) names.erase(name);
        return names;
    }
};

// A real run with a report. The strict parser must read the whole file back, quoted names with
// commas and doubled quotes included.
TEST_F(CliReportTest, ReportHasOneRowPerUnitWithFieldsAsRead) {
    const Outcome r =
        Run(With(kCavalryTimesOneAndAHalf, {"--report=units.csv", "export_descr_unit.txt"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::optional<Table> table = ParseCsv(ReadFile(dir.File("units.csv")));
    ASSERT_TRUE(table.has_value()) << ReadFile(dir.File("units.csv"));
    ASSERT_FALSE(table->empty());
    EXPECT_EQ(table->front(), kHeader);
    // Each field comes out as read: the quoted name decoded, a non-ASCII byte unchanged, and empty
    // cells where a unit has no such line.
    EXPECT_EQ(Table(table->begin() + 1, table->end()), kAwkwardRows);
    // Exactly the output and the report; no temporary file remains.
    EXPECT_EQ(LeftBehind(), (std::set<std::string>{"_new_export_descr_unit.txt", "units.csv"}));

    // The report leaves the conversion and its log as they are without it.
    const std::string converted = ReadFile(output);
    // The same options without --report must give the same log and the same converted file.
    const Outcome plain = Run(With(kCavalryTimesOneAndAHalf, {"export_descr_unit.txt"}));
    EXPECT_EQ(plain.out, r.out);
    EXPECT_EQ(ReadFile(output), converted);
}

// Both costs, before and after, and the rebalanced stats of a remastered file.
TEST_F(CliReportTest, ReportHasTheCostsAndTheRebalancedStats) {
    // The remastered file has rebalance_statblock sections. Cost is multiplied by 1.2 with
    // --rebalance, for cavalry only, and the report goes to standard output.
    WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/remastered_units.txt"));
    const Outcome r = Run({"--characteristic=cost", "--whole=1", "--tenths=2", "--rebalance",
                           "--use-filter", "--category-filter", "--categories=cavalry", "--dry-run",
                           "--report=-", "export_descr_unit.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::optional<Table> table = ParseCsv(r.out);
    ASSERT_TRUE(table.has_value()) << r.out;
    // For selected cavalry both costs and their rebalanced pairs are multiplied by 1.2: 450 to
    // 540, 600 to 720, 500 to 600 and 660 to 792. Unselected rows keep every "after" column empty.
    // Greek hoplites have no rebalanced stats, so those columns stay empty too.
    const Table expected = {
        kHeader,
        Row({"6", "roman cavalry", "cavalry", "romans_julii romans_brutii romans_scipii", "9", "",
             "1", "450", "yes"},
            {"", "540", "600", "720", "8", "", "1", "", "500", "600", "660", "792"}),
        Row({"26", "roman hastati", "infantry", "romans_julii", "6", "", "1", "350", "no"},
            {"", "", "350", "", "7", "", "1", "", "380", "", "390", ""}),
        Row({"44", "greek hoplites", "infantry", "greek_cities macedon", "10", "", "1", "620",
             "no"},
            {"", "", "620", "", "", "", "", "", "", "", "", ""}),
        Row({"59", "thessalian cavalry", "cavalry", "greek_cities macedon", "11", "", "1", "540",
             "yes"},
            {"", "648", "540", "648", "12", "", "1", "", "560", "672", "580", "696"}),
    };
    EXPECT_EQ(*table, expected);
}

// A field's report: the unit's columns, then the field before and after, then
// its rebalanced pair; names without their comments.
TEST_F(CliReportTest, FieldReportFollowsTheChosenStat) {
    // The name carries padding and a comment, the stat line a comment, and the peasants'
    // stat_pri_armour only two fields.
    WriteFile(input,
              "type  Roman Cavalry ;the Julii's\r\ncategory cavalry\r\n"
              "stat_pri_armour 5, 4, 2 ; 9\r\nownership romans_julii\r\n"
              "rebalance_statblock\r\nstat_pri_armour 6, 5, 3\r\n"
              "type peasants\r\nstat_pri_armour 1, 0\r\nownership egypt\r\n");
    // The shield is the third field of stat_pri_armour: 2 becomes 3, and in the rebalanced block 3
    // becomes 4.
    const Outcome r = Run({"--characteristic=shield", "--function=add", "--whole=1", "--rebalance",
                           "--dry-run", "--report=-", "export_descr_unit.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::optional<Table> table = ParseCsv(r.out);
    ASSERT_TRUE(table.has_value()) << r.out;
    // A field report has its own columns: the unit's, then selected, then the field before and
    // after, then its rebalanced pair. The peasants are selected but have no third field, so their
    // shield columns are empty.
    const Table expected = {
        {"line", "name", "category", "ownership", "selected", "shield_before", "shield_after",
         "rebalance_shield_before", "rebalance_shield_after"},
        {"1", "Roman Cavalry", "cavalry", "romans_julii", "yes", "2", "3", "3", "4"},
        {"7", "peasants", "", "egypt", "yes", "", "", "", ""},
    };
    EXPECT_EQ(*table, expected);
}

// The semicolon report is the same table: a name that holds a comma needs no
// quotes for that any more, one that holds quotes still does.
TEST_F(CliReportTest, SemicolonReportIsTheSameTable) {
    // The same cavalry run as the comma report, but with ; as the separator.
    const Outcome r =
        Run(With(kCavalryTimesOneAndAHalf,
                 {"--dry-run", "--report=-", "--report-separator=;", "export_descr_unit.txt"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Commas inside quotes are hidden, then the semicolons read as commas.
    std::string text = r.out;
    // A quote flips the state and a doubled quote flips it twice, so the state is right after any
    // quoted field.
    bool quoted = false;
    for (char& c : text) {
        if (c == '"') quoted = !quoted;
        if (c == ',') {
            EXPECT_TRUE(quoted) << "a comma outside quotes: " << r.out;
            // Commas may appear only inside quotes. They become \x01 so the comma parser keeps
            // them, and unquoted semicolons then become commas.
            c = '\x01';
        }
        if (!quoted && c == ';') c = ',';
    }
    std::optional<Table> table = ParseCsv(text);
    ASSERT_TRUE(table.has_value()) << r.out;
    for (auto& row : *table) {
        // Restores the hidden commas before comparing.
        for (std::string& field : row) std::replace(field.begin(), field.end(), '\x01', ',');
    }
    Table expected = {kHeader};
    expected.insert(expected.end(), kAwkwardRows.begin(), kAwkwardRows.end());
    // Equal to the comma report's rows, which proves a name with quotes is still quoted under the
    // semicolon separator.
    EXPECT_EQ(*table, expected);
}

TEST_F(CliReportTest, DryRunReportOnStandardOutputIsTheSameTable) {
    // The option and its value as two arguments: the --report units.csv form.
    const Outcome real =
        Run(With(kCavalryTimesOneAndAHalf, {"--report", "units.csv", "export_descr_unit.txt"}));
    ASSERT_EQ(real.exitCode, 0) << real.err;
    // Removed so the dry run can be shown to leave only units.csv behind.
    std::filesystem::remove(output);
    const Outcome dry =
        Run(With(kCavalryTimesOneAndAHalf, {"--dry-run", "--report=-", "export_descr_unit.txt"}));
    ASSERT_EQ(dry.exitCode, 0) << dry.err;
    // The dry run's report on standard output is byte for byte the file the real run wrote.
    EXPECT_EQ(dry.out, ReadFile(dir.File("units.csv")));
    // The log goes to standard error, without its first line.
    std::vector<std::string> realLog = real.OutLines();
    realLog.erase(realLog.begin());
    std::string expectedErr;
    for (const std::string& line : realLog) expectedErr += line + "\n";
    EXPECT_EQ(dry.err, expectedErr);
    EXPECT_EQ(LeftBehind(), std::set<std::string>{"units.csv"});
}

// The earlier report must survive a failed run unchanged: the new one is never put in its place,
// and no output or temporary file is left.
TEST_F(CliReportTest, FailedRunLeavesNoReport) {
    // Without the filter every unit is changed, and the unreadable morale of
    // the third one ends the run.
    WriteFile(dir.File("units.csv"), "an earlier report\r\n");
    // Without the filter every unit is changed, so the run reaches the unreadable morale 'high'
    // and fails.
    const Outcome toFile = Run({"--report=units.csv", "export_descr_unit.txt"});
    EXPECT_EQ(toFile.exitCode, 1);
    EXPECT_EQ(toFile.LastErrLine(), "'high' is not a valid integer value");
    EXPECT_EQ(ReadFile(dir.File("units.csv")), "an earlier report\r\n");
    EXPECT_EQ(LeftBehind(), std::set<std::string>{"units.csv"});

    const Outcome toOut = Run({"--dry-run", "--report=-", "export_descr_unit.txt"});
    EXPECT_EQ(toOut.exitCode, 1);
    // Even on standard output no part of the table appears when the run fails.
    EXPECT_EQ(toOut.out, "");
    EXPECT_EQ(toOut.LastErrLine(), "'high' is not a valid integer value");
}

// The report may not be the input, the output spelled with a ./ prefix, or empty. Each is refused
// with status 2 before anything is read or written.
TEST_F(CliReportTest, ReportMayNotNameTheInputOrTheOutput) {
    const std::string before = ReadFile(input);
    for (const char* report : {"export_descr_unit.txt", "./_new_export_descr_unit.txt", ""}) {
        const Outcome r = Run({std::string("--report=") + report, "export_descr_unit.txt"});
        EXPECT_EQ(r.exitCode, 2) << report;
        // The message names --report.
        EXPECT_NE(r.err.find("--report"), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFile(input), before);
    EXPECT_TRUE(LeftBehind().empty());
}

// Parameterized over option lists; the input file name is appended to them.
class CliDryRunTest : public CliReportTest, public ::testing::WithParamInterface<ArgsCase> {};

// A dry run does everything a real run does but create a file: same log
// (without the created-file line), same message, same exit status.
TEST_P(CliDryRunTest, SameRunWithoutAnyFile) {
    std::vector<std::string> args = GetParam().args;
    args.push_back("export_descr_unit.txt");
    std::vector<std::string> dryArgs = args;
    // --dry-run goes first and the input stays last.
    dryArgs.insert(dryArgs.begin(), "--dry-run");

    const Outcome dry = Run(dryArgs);
    // Checked before the real run, which creates the output.
    EXPECT_TRUE(LeftBehind().empty());
    const Outcome real = Run(args);

    // Dry and real runs agree even when the run fails: same status and same standard error.
    EXPECT_EQ(dry.exitCode, real.exitCode);
    EXPECT_EQ(dry.err, real.err);
    std::vector<std::string> realLog = real.OutLines();
    ASSERT_FALSE(realLog.empty());
    // The real log begins with the created-file line. The dry log is the rest of it.
    EXPECT_EQ(realLog.front(), "Файл создан :_new_export_descr_unit.txt");
    realLog.erase(realLog.begin());
    EXPECT_EQ(dry.OutLines(), realLog);
}

// A selective change, and two failing runs: doubling every unit's morale meets 'high', and a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Runs, CliDryRunTest,
                         ::testing::Values(ArgsCase{"Selected", kCavalryTimesOneAndAHalf},
                                           ArgsCase{"UnreadableMorale", {"--mode=double"}},
                                           ArgsCase{"DivisionByZero",
                                                    {"--function=divide", "--whole=0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
