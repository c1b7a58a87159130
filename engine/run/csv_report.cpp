#include "run/csv_report.h"

#include <algorithm>
#include <iterator>

#include "units/integer_text.h"
#include "units/rule_chain.h"
#include "units/stat_catalogue.h"

namespace unitbatch {
namespace {

std::string NumberText(const std::optional<std::int32_t>& value) {
    return value ? WriteInteger(*value) : std::string();
}

}  // namespace

void AppendCsvText(std::string& row, std::string_view text, char separator) {
    // A spreadsheet takes a cell that begins so for a formula.
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        std::string guarded = "'";
        guarded.append(text);
        AppendCsvField(row, guarded, separator);
        return;
    }
    AppendCsvField(row, text, separator);
}

void AppendCsvField(std::string& row, std::string_view field, char separator) {
    const char special[] = {separator, '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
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

CsvReport::CsvReport(ByteSink& sink, std::span<const ConversionSettings> rules, char separator)
    : rules_(std::max<std::size_t>(rules.size(), 1)), writer_(sink), separator_(separator) {
    const std::vector<StatField> fields = ChangedFields(rules);
    seedColumns_ = rules.size() <= 1 && fields.empty();
    if (seedColumns_) {
        // The column names hold no separator, so only the commas between them change.
        std::string header(kHeader);
        std::replace(header.begin(), header.end(), kComma, separator_);
        writer_.WriteLine(header);
        return;
    }
    std::vector<std::string> names;
    const auto add = [&](ValueKind kind, std::size_t field, std::string name) {
        for (const Column& column : columns_) {
            if (column.kind == kind && column.field == field) return;
        }
        columns_.push_back({kind, field});
        names.push_back(std::move(name));
    };
    for (const ConversionSettings& rule : rules) {
        switch (rule.characteristic) {
            case Characteristic::Morale:
                add(ValueKind::Morale, 0, "morale");
                break;
            case Characteristic::Cost:
                add(ValueKind::Cost, 0, "cost");
                add(ValueKind::CustomBattleCost, 0, "custom_battle_cost");
                break;
            case Characteristic::RecruitmentTurns:
                add(ValueKind::RecruitmentTurns, 0, "recruitment_turns");
                break;
            case Characteristic::Field: {
                const auto at = std::find(fields.begin(), fields.end(), rule.field);
                add(ValueKind::Field, static_cast<std::size_t>(at - fields.begin()),
                    StatName(rule.field));
                break;
            }
        }
    }
    std::string header = "line,name,category,ownership";
    if (rules_ == 1) {
        header += ",selected";
    } else {
        for (std::size_t r = 1; r <= rules_; ++r) header += ",selected_" + std::to_string(r);
    }
    std::replace(header.begin(), header.end(), kComma, separator_);
    for (const char* prefix : {"", "rebalance_"}) {
        for (const std::string& name : names) {
            header += separator_;
            AppendCsvField(header, prefix + name + "_before", separator_);
            header += separator_;
            AppendCsvField(header, prefix + name + "_after", separator_);
        }
    }
    writer_.WriteLine(header);
}

void CsvReport::AddUnit(const UnitRecord& unit) {
    if (seedColumns_) {
        AddSeedUnit(unit);
    } else {
        AddStatUnit(unit);
    }
}

void CsvReport::AddStatUnit(const UnitRecord& unit) {
    row_.clear();
    row_ += std::to_string(unit.typeLineNumber);
    for (const std::string_view text :
         {std::string_view(unit.name), std::string_view(unit.category),
          std::string_view(unit.ownership)}) {
        row_ += separator_;
        AppendCsvText(row_, text, separator_);
    }
    for (std::size_t r = 0; r < rules_; ++r) {
        const bool selected =
            r < unit.selectedByRule.size() ? unit.selectedByRule[r] : unit.selected;
        row_ += separator_;
        row_ += selected ? "yes" : "no";
    }
    using Value = std::optional<std::int32_t>;
    for (const StatValues* values : {static_cast<const StatValues*>(&unit), &unit.rebalanced}) {
        for (const Column& column : columns_) {
            std::pair<Value, Value> value;
            switch (column.kind) {
                case ValueKind::Morale:
                    value = {values->moraleBefore, values->moraleAfter};
                    break;
                case ValueKind::RecruitmentTurns:
                    value = {values->recruitmentTurns, values->recruitmentTurnsAfter};
                    break;
                case ValueKind::Cost:
                    value = {values->cost, values->costAfter};
                    break;
                case ValueKind::CustomBattleCost:
                    value = {values->customBattleCost, values->customBattleCostAfter};
                    break;
                case ValueKind::Field:
                    if (column.field < values->fields.size()) {
                        value = {values->fields[column.field].before,
                                 values->fields[column.field].after};
                    }
                    break;
            }
            row_ += separator_;
            row_ += NumberText(value.first);
            row_ += separator_;
            row_ += NumberText(value.second);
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
        if (i > 0) row_ += separator_;
        // The unit's texts (name, category, ownership) are the file's words.
        if (i >= 1 && i <= 3) {
            AppendCsvText(row_, fields[i], separator_);
        } else {
            AppendCsvField(row_, fields[i], separator_);
        }
    }
    writer_.WriteLine(row_);
}

}  // namespace unitbatch
