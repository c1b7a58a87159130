#include "run/csv_report.h"

#include <iterator>

#include "units/integer_text.h"
#include "units/stat_catalogue.h"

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

std::span<const StatField> ReportedFields(const ConversionSettings& settings) noexcept {
    if (settings.characteristic != Characteristic::Field) return {};
    return {&settings.field, 1};
}

CsvReport::CsvReport(ByteSink& sink, std::span<const StatField> fields)
    : fields_(fields.size()), writer_(sink) {
    if (fields.empty()) {
        writer_.WriteLine(kHeader);
        return;
    }
    std::string header = "line,name,category,ownership,selected";
    for (const char* prefix : {"", "rebalance_"}) {
        for (const StatField& field : fields) {
            std::string name = prefix + StatName(field);
            header += ',';
            AppendCsvField(header, name + "_before");
            header += ',';
            AppendCsvField(header, name + "_after");
        }
    }
    writer_.WriteLine(header);
}

void CsvReport::AddUnit(const UnitRecord& unit) {
    if (fields_ == 0) {
        AddSeedUnit(unit);
    } else {
        AddFieldUnit(unit);
    }
}

void CsvReport::AddFieldUnit(const UnitRecord& unit) {
    row_.clear();
    row_ += std::to_string(unit.typeLineNumber);
    for (const std::string_view text :
         {std::string_view(unit.name), std::string_view(unit.category),
          std::string_view(unit.ownership)}) {
        row_ += ',';
        AppendCsvField(row_, text);
    }
    row_ += unit.selected ? ",yes" : ",no";
    for (const StatValues* values : {static_cast<const StatValues*>(&unit), &unit.rebalanced}) {
        for (std::size_t f = 0; f < fields_; ++f) {
            const ValueBeforeAfter value =
                f < values->fields.size() ? values->fields[f] : ValueBeforeAfter{};
            row_ += ',';
            row_ += NumberText(value.before);
            row_ += ',';
            row_ += NumberText(value.after);
        }
    }
    writer_.WriteLine(row_);
}

void CsvReport::AddSeedUnit(const UnitRecord& unit) {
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
