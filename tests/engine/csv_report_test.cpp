// The CSV report with either separator: the header and the rows separated by
// it, and a field quoted exactly when it holds the separator, a quote or a
// line break.
#include "run/csv_report.h"

#include <gtest/gtest.h>

#include <string>

#include "lines/memory_sink.h"
#include "memory_streams.h"

namespace unitbatch {
namespace {

// One case of the parameterised test: the separator the report is built with, the unit name given
// to it, and the whole data row expected back; name becomes the case's name in test listings.
struct CsvCase {
    const char* name;
    char separator;
    const char* unitName;  // the type line's name, bytes as read
    const char* row;       // the unit's row as written
};

class CsvReportTest : public ::testing::TestWithParam<CsvCase> {};

// Builds a record whose fields are fixed except the name, so the expected rows differ only in
// their second column.
UnitRecord Unit(const char* name) {
    UnitRecord unit;
    unit.typeLineNumber = 12;
    unit.name = name;
    unit.category = "cavalry";
    unit.ownership = "egypt gauls";
    unit.moraleBefore = 4;
    unit.moraleAfter = 8;
    // The expected rows show this negative cost as a bare -300, neither quoted nor prefixed.
    unit.cost = -300;
    unit.selected = true;
    return unit;
}

TEST_P(CsvReportTest, RowsAreSeparatedAndQuotedForTheSeparator) {
    const CsvCase& c = GetParam();
    MemorySink sink;
    {
        // The report lives in its own scope, so it is gone before sink.Bytes() is read; the
        // expectation allows only the header and one row, so nothing written at its end may add
        // more.
        CsvReport report(sink, {}, c.separator);
        report.AddUnit(Unit(c.unitName));
        report.Flush();
    }
    // The expected header is kHeader with every comma swapped for the case's separator, which only
    // works while kHeader is comma-separated and no column name holds a comma.
    std::string header(CsvReport::kHeader);
    for (char& ch : header) {
        if (ch == ',') ch = c.separator;
    }
    // Every line ends in CR LF, the last one included.
    EXPECT_EQ(sink.Bytes(), header + "\r\n" + c.row + "\r\n");
}

// Each separator meets a name holding itself, which is quoted, and one holding the other
// separator, which stays bare; the last case doubles embedded quotes inside the quoted field, so
// The "Immortals" becomes "The ""Immortals""".
INSTANTIATE_TEST_SUITE_P(
    Separators, CsvReportTest,
    ::testing::Values(
        CsvCase{"comma_plain", ',', "Spearmen",
                "12,Spearmen,cavalry,egypt gauls,4,8,,-300,yes,,,,,,,,,,,,"},
        CsvCase{"comma_quotes_comma", ',', "Hoplites, Elite",
                "12,\"Hoplites, Elite\",cavalry,egypt gauls,4,8,,-300,yes,,,,,,,,,,,,"},
        CsvCase{"comma_keeps_semicolon", ',', "Hoplites; Elite",
                "12,Hoplites; Elite,cavalry,egypt gauls,4,8,,-300,yes,,,,,,,,,,,,"},
        CsvCase{"semicolon_plain", ';', "Spearmen",
                "12;Spearmen;cavalry;egypt gauls;4;8;;-300;yes;;;;;;;;;;;;"},
        CsvCase{"semicolon_keeps_comma", ';', "Hoplites, Elite",
                "12;Hoplites, Elite;cavalry;egypt gauls;4;8;;-300;yes;;;;;;;;;;;;"},
        CsvCase{"semicolon_quotes_semicolon", ';', "Hoplites; Elite",
                "12;\"Hoplites; Elite\";cavalry;egypt gauls;4;8;;-300;yes;;;;;;;;;;;;"},
        CsvCase{"semicolon_doubles_quotes", ';', "The \"Immortals\"",
                "12;\"The \"\"Immortals\"\"\";cavalry;egypt gauls;4;8;;-300;yes;;;;;;;;;;;;"}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
