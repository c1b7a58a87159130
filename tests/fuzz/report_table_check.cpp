#include "report_table_check.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "lines/memory_sink.h"
#include "reference_values.h"
#include "run/csv_report.h"

namespace unitbatch::fuzz {
namespace {

using Row = std::vector<std::string>;

// The table's rows, each ended by CR LF; a field in quotes may hold the
// separator, CR, LF and doubled quotes. None when the text is no such table.
std::optional<std::vector<Row>> ReadTable(std::string_view text, char separator) {
    std::vector<Row> rows;
    std::size_t i = 0;
    while (i < text.size()) {
        Row row(1);
        for (;;) {
            if (i < text.size() && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) return std::nullopt;
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            row.back() += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    row.back() += text[i++];
                }
            }
            while (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '"') {
                row.back() += text[i++];
            }
            if (i >= text.size()) return std::nullopt;
            if (text[i] == separator) {
                row.emplace_back();
                ++i;
                continue;
            }
            if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') return std::nullopt;
            i += 2;
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Cell(const std::optional<std::int32_t>& value) {
    return value ? DecimalText(*value) : std::string();
}

std::string TextCell(const std::string& text) {
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        return "'" + text;
    }
    return text;
}

// A stat's two columns: its name (before "_before" and "_after", or the
// seed layout's own names) and where its values are in the reference.
struct StatColumns {
    std::string before;
    std::string after;
    ReferenceValue::Kind kind;
    std::size_t field = 0;  // for a field: its place among ReportFields
};

const ReferenceRecordValue* ValueOf(const ReferenceStatValues& values, const StatColumns& stat) {
    switch (stat.kind) {
        case ReferenceValue::Kind::Morale:
            return &values.morale;
        case ReferenceValue::Kind::Turns:
            return &values.turns;
        case ReferenceValue::Kind::Cost:
            return &values.cost;
        case ReferenceValue::Kind::CustomBattleCost:
            return &values.customBattleCost;
        case ReferenceValue::Kind::Field:
            break;
    }
    return stat.field < values.fields.size() ? &values.fields[stat.field] : nullptr;
}

// The stats a table of several rules (or of a field) shows, in its order,
// each once; their names are checked only for the seed's values.
std::vector<StatColumns> StatsShown(const std::vector<ConversionSettings>& rules) {
    using enum ReferenceValue::Kind;
    const std::vector<StatField> fields = ReportFields(rules);
    std::vector<StatColumns> stats;
    const auto add = [&](StatColumns stat) {
        const bool shown = std::any_of(stats.begin(), stats.end(), [&](const StatColumns& s) {
            return s.kind == stat.kind && s.field == stat.field;
        });
        if (!shown) stats.push_back(std::move(stat));
    };
    for (const ConversionSettings& rule : rules) {
        switch (rule.characteristic) {
            case Characteristic::Morale:
                add({"morale_before", "morale_after", Morale});
                break;
            case Characteristic::Cost:
                add({"cost_before", "cost_after", Cost});
                add({"custom_battle_cost_before", "custom_battle_cost_after", CustomBattleCost});
                break;
            case Characteristic::RecruitmentTurns:
                add({"recruitment_turns_before", "recruitment_turns_after", Turns});
                break;
            case Characteristic::Field: {
                const auto at = std::find(fields.begin(), fields.end(), rule.field);
                add({"", "", Field, static_cast<std::size_t>(at - fields.begin())});
                break;
            }
        }
    }
    return stats;
}

// The seed layout's stats, by its own column names.
std::vector<StatColumns> SeedStats() {
    using enum ReferenceValue::Kind;
    return {{"morale_before", "morale_after", Morale},
            {"recruitment_turns", "recruitment_turns_after", Turns},
            {"cost", "cost_after", Cost},
            {"custom_battle_cost", "custom_battle_cost_after", CustomBattleCost}};
}

}  // namespace

std::string CheckReportTable(const std::vector<UnitRecord>& records,
                             const std::vector<ReferenceUnit>& expected,
                             const std::vector<ConversionSettings>& rules, char separator) {
    MemorySink sink;
    {
        CsvReport report(sink, rules, separator);
        for (const UnitRecord& record : records) report.AddUnit(record);
        report.Flush();
    }
    const auto table = ReadTable(sink.Bytes(), separator);
    if (!table) return "the report is no table";
    if (table->size() != expected.size() + 1) {
        return "the report has " + std::to_string(table->size()) + " rows, expected " +
               std::to_string(expected.size() + 1);
    }
    const Row& header = table->front();
    const auto column = [&](const std::string& name) -> std::optional<std::size_t> {
        const auto at = std::find(header.begin(), header.end(), name);
        if (at == header.end()) return std::nullopt;
        return static_cast<std::size_t>(at - header.begin());
    };
    const bool seedLayout = rules.size() == 1 && rules[0].characteristic != Characteristic::Field;

    // Where each rule's selection and each stat's values stand.
    std::vector<std::size_t> selectedAt;
    std::vector<StatColumns> stats = seedLayout ? SeedStats() : StatsShown(rules);
    std::vector<std::size_t> valuesAt;  // before, after; the rebalanced ones after all these
    const std::vector<std::string> unitColumns = {"line", "name", "category", "ownership"};
    if (seedLayout) {
        for (const std::string& name : unitColumns) {
            if (column(name) == std::nullopt) return "the report lacks the column " + name;
        }
        const auto selected = column("selected");
        if (!selected) return "the report lacks the column selected";
        selectedAt.push_back(*selected);
        for (const char* prefix : {"", "rebalance_"}) {
            for (const StatColumns& stat : stats) {
                const auto before = column(prefix + stat.before);
                const auto after = column(prefix + stat.after);
                if (!before || !after)
                    return "the report lacks " + std::string(prefix) + stat.before;
                valuesAt.push_back(*before);
                valuesAt.push_back(*after);
            }
        }
    } else {
        const std::size_t width = unitColumns.size() + rules.size() + 4 * stats.size();
        if (header.size() != width) {
            return "the report's header has " + std::to_string(header.size()) +
                   " columns, expected " + std::to_string(width);
        }
        if (!std::equal(unitColumns.begin(), unitColumns.end(), header.begin())) {
            return "the report's header begins otherwise";
        }
        for (std::size_t r = 0; r < rules.size(); ++r) {
            const std::size_t at = unitColumns.size() + r;
            const std::string name =
                rules.size() == 1 ? "selected" : "selected_" + std::to_string(r + 1);
            if (header[at] != name) return "column " + header[at] + ", expected " + name;
            selectedAt.push_back(at);
        }
        // A field's name is the catalogue's or its keyword and number: any
        // name, the same in both halves.
        std::size_t at = unitColumns.size() + rules.size();
        for (const std::string prefix : {"", "rebalance_"}) {
            for (StatColumns& stat : stats) {
                const std::string& before = header[at];
                const std::string& after = header[at + 1];
                if (stat.kind == ReferenceValue::Kind::Field && prefix.empty()) {
                    constexpr std::string_view kBefore = "_before";
                    if (before.size() <= kBefore.size() || !before.ends_with(kBefore)) {
                        return "column " + before + " for a field";
                    }
                    const std::string name = before.substr(0, before.size() - kBefore.size());
                    stat.before = name + "_before";
                    stat.after = name + "_after";
                }
                if (before != prefix + stat.before || after != prefix + stat.after) {
                    return "columns " + before + " and " + after + ", expected " + prefix +
                           stat.before + " and " + prefix + stat.after;
                }
                valuesAt.push_back(at);
                valuesAt.push_back(at + 1);
                at += 2;
            }
        }
    }

    for (std::size_t u = 0; u < expected.size(); ++u) {
        const Row& row = (*table)[u + 1];
        const ReferenceUnit& want = expected[u];
        const std::string where = "report row " + std::to_string(u + 2);
        if (row.size() != header.size()) return where + " has another width than the header";
        const std::vector<std::string> unitCells = {std::to_string(want.typeLineNumber),
                                                    TextCell(want.name), TextCell(want.category),
                                                    TextCell(want.ownership)};
        for (std::size_t c = 0; c < unitCells.size(); ++c) {
            const std::size_t at = seedLayout ? *column(unitColumns[c]) : c;
            if (row[at] != unitCells[c]) {
                return where + " " + unitColumns[c] + " " + row[at] + ", expected " + unitCells[c];
            }
        }
        for (std::size_t r = 0; r < selectedAt.size(); ++r) {
            const std::string yes = want.selectedByRule[r] ? "yes" : "no";
            if (row[selectedAt[r]] != yes) {
                return where + " " + header[selectedAt[r]] + " " + row[selectedAt[r]] +
                       ", expected " + yes;
            }
        }
        for (std::size_t v = 0; v < valuesAt.size(); v += 2) {
            const bool rebalanced = v >= 2 * stats.size();
            const ReferenceRecordValue* value =
                ValueOf(rebalanced ? want.rebalanced : want.values, stats[(v / 2) % stats.size()]);
            const std::string before = value ? Cell(value->before) : "";
            const std::string after = value ? Cell(value->after) : "";
            if (row[valuesAt[v]] != before || row[valuesAt[v + 1]] != after) {
                return where + " " + header[valuesAt[v]] + " " + row[valuesAt[v]] + " -> " +
                       row[valuesAt[v + 1]] + ", expected " + before + " -> " + after;
            }
        }
    }
    return {};
}

}  // namespace unitbatch::fuzz
