#include "csv_report.h"

#include "integer_text.h"

namespace unitbatch::cli {
namespace {

void AppendNumber(std::string& row, const std::optional<std::int32_t>& value) {
    if (value) row += WriteInteger(*value);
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
    row_.clear();
    row_ += std::to_string(unit.typeLineNumber);
    row_ += ',';
    AppendCsvField(row_, unit.name);
    row_ += ',';
    AppendCsvField(row_, unit.category);
    row_ += ',';
    AppendCsvField(row_, unit.ownership);
    row_ += ',';
    AppendNumber(row_, unit.moraleBefore);
    row_ += ',';
    AppendNumber(row_, unit.moraleAfter);
    row_ += ',';
    AppendNumber(row_, unit.recruitmentTurns);
    row_ += ',';
    AppendNumber(row_, unit.cost);
    row_ += ',';
    row_ += unit.selected ? "yes" : "no";
    writer_.WriteLine(row_);
}

}  // namespace unitbatch::cli
