#include "run/csv_report.h"

#include <algorithm>
#include <iterator>

#include "units/integer_text.h"

namespace unitbatch {
namespace {

std::string NumberText(const std::optional<std::int32_t>& value) {
    return value ? WriteInteger(*value) : std::string();
}

}  // namespace

void AppendCsvField(std::string& row, std::string_view field, char separator) {
    const char special[] = {separator, '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(special, std::size(special))) ==
        std::string_view::npos) {
        row += field;
        return;
    }
    row += '"';
    for (char c : field) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

CsvReport::CsvReport(ByteSink& sink, char separator) : writer_(sink), separator_(separator) {
    // The column names hold no separator, so only the commas between them change.
    std::string header(kHeader);
    std::replace(header.begin(), header.end(), kComma, separator_);
    writer_.WriteLine(header);
}

void CsvReport::AddUnit(const UnitRecord& unit) {
    const StatValues& r = unit.rebalanced;
    const std::string numbers[] = {std::to_string(unit.typeLineNumber),
                                   NumberText(unit.moraleBefore),
                                   NumberText(unit.moraleAfter),
                                   NumberText(unit.recruitmentTurns),
                                   NumberText(unit.cost),
                                   NumberText(unit.recruitmentTurnsAfter),
                                   NumberText(unit.costAfter),
                                   NumberText(unit.customBattleCost),
                                   NumberText(unit.customBattleCostAfter),
                                   NumberText(r.moraleBefore),
                                   NumberText(r.moraleAfter),
                                   NumberText(r.recruitmentTurns),
                                   NumberText(r.recruitmentTurnsAfter),
                                   NumberText(r.cost),
                                   NumberText(r.costAfter),
                                   NumberText(r.customBattleCost),
                                   NumberText(r.customBattleCostAfter)};
    const std::string_view fields[] = {numbers[0],     unit.name,   unit.category,
                                       unit.ownership, numbers[1],  numbers[2],
                                       numbers[3],     numbers[4],  unit.selected ? "yes" : "no",
                                       numbers[5],     numbers[6],  numbers[7],
                                       numbers[8],     numbers[9],  numbers[10],
                                       numbers[11],    numbers[12], numbers[13],
                                       numbers[14],    numbers[15], numbers[16]};
    row_.clear();
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) row_ += separator_;
        AppendCsvField(row_, fields[i], separator_);
    }
    writer_.WriteLine(row_);
}

}  // namespace unitbatch
