#pragma once

#include <string>
#include <string_view>

#include "lines/byte_stream.h"
#include "lines/line_writer.h"
#include "units/unit_report_sink.h"

namespace unitbatch {

// The report of a run as a CSV table (RFC 4180), as the companion's --report
// and the window's saved preview write it: a header row, then one row
// per unit block; fields separated by commas, quoted when they hold the
// separator, a quote, a carriage return or a line feed, with quotes doubled;
// rows ended by CR LF. Texts are the unit's bytes as read; an empty field is
// an empty cell. A semicolon may separate the fields instead, as spreadsheets
// read CSV where the comma is the decimal separator.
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

    // Writes the header row. `separator` is kComma or kSemicolon.
    explicit CsvReport(ByteSink& sink, char separator = kComma);

    void AddUnit(const UnitRecord& unit) override;
    // Writes out what is buffered (the sink stays open).
    void Flush() { writer_.Flush(); }

  private:
    LineWriter writer_;
    char separator_;
    std::string row_;  // reused for every row
};

// Appends `field` to `row` as one CSV field, quoted when it must be in a row
// whose fields `separator` separates.
void AppendCsvField(std::string& row, std::string_view field, char separator = CsvReport::kComma);

}  // namespace unitbatch
