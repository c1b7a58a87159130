#include "run/csv_report.h"

#include <iterator>

#include "units/integer_text.h"

namespace unitbatch {
namespace {

std::string NumberText(const std::optional<std::int32_t>& value) {
    return value ? WriteInteger(*value) : std::string();
}

}  // namespace

void AppendCsvField(std::string& row, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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

CsvReport::CsvReport(ByteSink& sink) : writer_(sink) { writer_.WriteLine(kHeader); }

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
        if (i > 0) row_ += ',';
        AppendCsvField(row_, fields[i]);
    }
    writer_.WriteLine(row_);
}

}  // namespace unitbatch
