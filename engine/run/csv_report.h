#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_settings.h"
#include "lines/byte_stream.h"
#include "lines/line_writer.h"
#include "units/change_record.h"
#include "units/unit_report_sink.h"

namespace unitbatch {

// The report of a run as a CSV table (RFC 4180), as the companion's --report
// and the window's saved preview write it: a header row, then one row
// per unit block; fields separated by commas, quoted when they hold a comma, a
// quote, a carriage return or a line feed, with quotes doubled; rows ended by
// CR LF. Texts are the unit's bytes as read, but that one a spreadsheet would
// take for a formula gets a leading "'" (see AppendCsvText); an empty field is
// an empty cell. A semicolon may separate the fields instead, as spreadsheets
// read CSV where the comma is the decimal separator.
//
// A run of one rule that changes one of the seed's characteristics has the
// columns of kHeader. Any other run has the unit's columns (line, name,
// category, ownership), whether each rule selected the unit (`selected`, or
// `selected_1`, `selected_2`, … for several rules), then <name>_before and
// <name>_after for every stat a rule changes, in the order the rules first
// change them, then the rebalanced pair of each (rebalance_<name>_before,
// rebalance_<name>_after). <name> is the stat's catalogue name or
// keyword:field; the cost is two stats, cost and custom_battle_cost, and the
// recruitment turns are recruitment_turns. A stat that several rules change
// shows its value before the first and after the last.
class CsvReport : public UnitReportSink {
  public:
    static constexpr std::string_view kHeader =
        "line,name,category,ownership,morale_before,morale_after,recruitment_turns,cost,"
        "selected,recruitment_turns_after,cost_after,custom_battle_cost,custom_battle_cost_after,"
        "rebalance_morale_before,rebalance_morale_after,rebalance_recruitment_turns,"
        "rebalance_recruitment_turns_after,rebalance_cost,rebalance_cost_after,"
        "rebalance_custom_battle_cost,rebalance_custom_battle_cost_after";

    static constexpr char kComma = ',';
    static constexpr char kSemicolon = ';';

    // Writes the header row for a run of `rules` (one, when none is given).
    // `separator` is kComma or kSemicolon.
    explicit CsvReport(ByteSink& sink, std::span<const ConversionSettings> rules = {},
                       char separator = kComma);

    void AddUnit(const UnitRecord& unit) override;
    // Writes out what is buffered (the sink stays open).
    void Flush() { writer_.Flush(); }

  private:
    // A stat of the report's own columns: one of the seed's values, or the
    // field of UnitRecord::fields at `field`.
    struct Column {
        ValueKind kind;
        std::size_t field;
    };

    void AddSeedUnit(const UnitRecord& unit);
    void AddStatUnit(const UnitRecord& unit);

    bool seedColumns_ = true;      // the columns of kHeader
    std::size_t rules_ = 1;        // how many selected columns
    std::vector<Column> columns_;  // the stats' columns otherwise
    LineWriter writer_;
    char separator_;
    std::string row_;  // reused for every row
};

// Appends `field` to `row` as one CSV field, quoted when it holds the
// separator, a quote, a carriage return or a line feed.
void AppendCsvField(std::string& row, std::string_view field, char separator = ',');
// The same for a text of the file (a unit's name, category, ownership): one
// that begins with '=', '+', '-', '@', a tab or a carriage return, which a
// spreadsheet would take for a formula, gets a leading "'".
void AppendCsvText(std::string& row, std::string_view text, char separator = ',');

}  // namespace unitbatch
