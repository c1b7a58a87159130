#pragma once

#include <span>
#include <string>
#include <string_view>

#include "conversion_settings.h"
#include "lines/byte_stream.h"
#include "lines/line_writer.h"
#include "units/unit_report_sink.h"

namespace unitbatch {

// The report of a run as a CSV table (RFC 4180), as the companion's --report
// and the window's saved preview write it: a header row, then one row
// per unit block; fields separated by commas, quoted when they hold a comma, a
// quote, a carriage return or a line feed, with quotes doubled; rows ended by
// CR LF. Texts are the unit's bytes as read; an empty field is an empty cell.
//
// A run that changes one of the seed's characteristics has the columns of
// kHeader. One that changes fields has the unit's columns, then for each field
// <name>_before and <name>_after, then the rebalanced pair of each
// (rebalance_<name>_before, rebalance_<name>_after), <name> being the field's
// catalogue name or keyword:field.
class CsvReport : public UnitReportSink {
  public:
    static constexpr std::string_view kHeader =
        "line,name,category,ownership,morale_before,morale_after,recruitment_turns,cost,"
        "selected,recruitment_turns_after,cost_after,custom_battle_cost,custom_battle_cost_after,"
        "rebalance_morale_before,rebalance_morale_after,rebalance_recruitment_turns,"
        "rebalance_recruitment_turns_after,rebalance_cost,rebalance_cost_after,"
        "rebalance_custom_battle_cost,rebalance_custom_battle_cost_after";

    // Writes the header row. `fields`: the fields the run changes, in the
    // order of UnitRecord::fields; none for the seed's characteristics.
    explicit CsvReport(ByteSink& sink, std::span<const StatField> fields = {});

    void AddUnit(const UnitRecord& unit) override;
    // Writes out what is buffered (the sink stays open).
    void Flush() { writer_.Flush(); }

  private:
    void AddSeedUnit(const UnitRecord& unit);
    void AddFieldUnit(const UnitRecord& unit);

    std::size_t fields_;  // how many fields the report follows
    LineWriter writer_;
    std::string row_;  // reused for every row
};

// The fields a report of a run with these settings follows: the field the rule
// changes, or none.
std::span<const StatField> ReportedFields(const ConversionSettings& settings) noexcept;

// Appends `field` to `row` as one CSV field, quoted when it must be.
void AppendCsvField(std::string& row, std::string_view field);

}  // namespace unitbatch
