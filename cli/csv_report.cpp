/*
 * Writes the unit table as CSV through a line writer over a ByteSink. The constructor writes the
 * header line, and each AddUnit call writes one row of nine fields, in the order of `fields`.
 * AppendCsvField quotes a field only when it must.
 */
#include "csv_report.h"

#include <iterator>

#include "units/integer_text.h"

namespace unitbatch::cli {
namespace {

// An absent value gives an empty field rather than a number.
std::string NumberText(const std::optional<std::int32_t>& value) {
    return value ? WriteInteger(*value) : std::string();
}

}  // namespace

void AppendCsvField(std::string& row, std::string_view field) {
    // Only a comma, a quote, a carriage return or a line feed forces quoting; each quote inside is
    // doubled, so a"b becomes "a""b".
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

// The header is written on construction, so even a run with no units leaves a header line.
CsvReport::CsvReport(ByteSink& sink) : writer_(sink) { writer_.WriteLine(kHeader); }

void CsvReport::AddUnit(const UnitRecord& unit) {
    const std::string numbers[] = {std::to_string(unit.typeLineNumber),
                                   NumberText(unit.moraleBefore), NumberText(unit.moraleAfter),
                                   NumberText(unit.recruitmentTurns), NumberText(unit.cost)};
    const std::string_view fields[] = {numbers[0],     unit.name,  unit.category,
                                       unit.ownership, numbers[1], numbers[2],
                                       numbers[3],     numbers[4], unit.selected ? "yes" : "no"};
    // row_ is reused across units so its buffer is kept.
    row_.clear();
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) row_ += ',';
        AppendCsvField(row_, fields[i]);
    }
    writer_.WriteLine(row_);
}

}  // namespace unitbatch::cli
