/*
 * Shows a dry run's units as a sortable table whose rows go through result_->order, a list of unit
 * indexes in display order, so sorting never moves the units themselves. SetResult and sort
 * rebuild that order and remap the view's persistent indexes, by type line or by unit index. A
 * different unit count resets the model instead. Cells are built on each request: the change
 * column from the block's and the rebalanced values, and its colour, icon and tooltip from the
 * unit's outside list.
 */
#include "preview_model.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <numeric>

#include "finding_text.h"
#include "stat_captions.h"
#include "unit_text.h"
#include "units/rule_chain.h"
#include "units/stat_catalogue.h"

namespace unitbatch {
namespace {

using Value = std::optional<std::int32_t>;

// This is the same context as the QT_TRANSLATE_NOOP marks below, so Tr finds their translations at
// run time.
constexpr char kContext[] = "unitbatch::PreviewModel";

// The model's texts in the window's language.
QString Tr(const char* text) { return QCoreApplication::translate(kContext, text); }

// Two lines where one would take the room of the values.
const char* const kHeaders[kPreviewColumns] = {
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Строка"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Юнит"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Категория"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Фракции"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Боевой\nдух"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Цена"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Цена в\nбитве"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Ходы"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "выбран"),
    QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "Было → стало"),
};

// An absent value shows as an empty cell, not as 0.
QString NumberText(const Value& value) { return value ? QString::number(*value) : QString(); }

// "old → new" for a value the run changed, nothing for one it left or
// wrote as it was.
void AddChange(QStringList& parts, const QString& name, const Value& before, const Value& after) {
    // No new value, or an unchanged one, adds nothing, and a missing old value shows as "?". With
    // the name "цена ", before 5 and after 7, the part is "цена 5 → 7".
    if (!after || after == before) return;
    const QString old = before ? QString::number(*before) : QStringLiteral("?");
    parts.append(name + old + QStringLiteral(" → ") + QString::number(*after));
}

void AddChanges(QStringList& parts, const StatValues& values, const QString& prefix, bool named,
                const std::vector<QString>& fieldNames) {
    // Names are empty unless `named`. The custom-battle cost is always named, so it can be told
    // apart from the cost.
    const auto name = [named](const char* word) { return named ? Tr(word) : QString(); };
    AddChange(parts, prefix + name(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "боевой дух ")),
              values.moraleBefore, values.moraleAfter);
    AddChange(parts, prefix + name(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "цена ")),
              values.cost, values.costAfter);
    AddChange(parts, prefix + Tr(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "битва ")),
              values.customBattleCost, values.customBattleCostAfter);
    AddChange(parts, prefix + name(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "ходы найма ")),
              values.recruitmentTurns, values.recruitmentTurnsAfter);
    for (std::size_t i = 0; i < values.fields.size(); ++i) {
        // Field i takes the i-th name only when that name exists; a field beyond fieldNames gets
        // no name.
        const QString field =
            named && i < fieldNames.size() ? fieldNames[i] + QLatin1Char(' ') : QString();
        AddChange(parts, prefix + field, values.fields[i].before, values.fields[i].after);
    }
}

// This is the same test AddChange makes, so a unit counts as changing exactly when its change text
// would list something.
bool Differs(const Value& before, const Value& after) { return after && after != before; }

bool ValuesChange(const StatValues& values) {
    return Differs(values.moraleBefore, values.moraleAfter) ||
           Differs(values.cost, values.costAfter) ||
           Differs(values.customBattleCost, values.customBattleCostAfter) ||
           Differs(values.recruitmentTurns, values.recruitmentTurnsAfter) ||
           std::any_of(
               values.fields.begin(), values.fields.end(),
               [](const ValueBeforeAfter& field) { return Differs(field.before, field.after); });
}

// "Атака (stat_pri 1): 70 (не больше 63)" for each value that was (or was
// not) outside its limit before the run.
QStringList OutsideReasons(const std::vector<ValueOutside>& outside, bool wasOutside) {
    QStringList reasons;
    for (const ValueOutside& value : outside) {
        // Entries without a limit give no reason. A field's own StatField is passed only for
        // ValueKind::Field.
        if (value.wasOutside != wasOutside || value.limit == nullptr) continue;
        reasons.append(ValueText(value.kind,
                                 value.kind == ValueKind::Field ? &value.field : nullptr,
                                 value.rebalanced) +
                       QStringLiteral(": ") + QString::number(value.after) + QStringLiteral(" (") +
                       LimitText(*value.limit, value.general) + QLatin1Char(')'));
    }
    return reasons;
}

// The first new value of the chosen characteristic, for sorting the change
// column: the block's, else the rebalanced stats'.
Value NewValue(const UnitRecord& unit, Characteristic characteristic) {
    // Cost falls back to the custom-battle cost and Field takes only the first field, so each unit
    // gives at most one key.
    const auto of = [characteristic](const StatValues& values) -> Value {
        switch (characteristic) {
            case Characteristic::Morale:
                return values.moraleAfter;
            case Characteristic::Cost:
                return values.costAfter ? values.costAfter : values.customBattleCostAfter;
            case Characteristic::RecruitmentTurns:
                return values.recruitmentTurnsAfter;
            case Characteristic::Field:
                return values.fields.empty() ? std::nullopt : values.fields.front().after;
        }
        return std::nullopt;
    };
    const Value value = of(unit);
    // A block that changes nothing sorts by its rebalanced value. With neither, the empty optional
    // sorts before every number in ascending order.
    return value ? value : of(unit.rebalanced);
}

template <typename Key>
void SortBy(std::vector<int>& rows, const std::vector<UnitRecord>& units, Qt::SortOrder order,
            Key key) {
    // Stable both ways: rows equal in the column keep their file order.
    if (order == Qt::AscendingOrder) {
        // Descending swaps the comparison arguments instead of reversing the result, because
        // reversing would put equal rows in reverse file order.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return key(units[a]) < key(units[b]); });
    } else {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return key(units[b]) < key(units[a]); });
    }
}

}  // namespace

const QColor PreviewModel::kChangedRow(255, 241, 184);
const QColor PreviewModel::kUnusableValue(200, 0, 0);
const QColor PreviewModel::kStillOutsideValue(140, 90, 0);

// True when either the block's values or its rebalanced ones change. It drives the row highlight
// and Summarise's count.
bool Changes(const UnitRecord& unit) { return ValuesChange(unit) || ValuesChange(unit.rebalanced); }

void Summarise(PreviewResult& result) {
    // The counts restart at zero, so Summarise can run again on the same result.
    result.selected = 0;
    result.changing = 0;
    for (const UnitRecord& unit : result.units) {
        if (unit.selected) ++result.selected;
        if (Changes(unit)) ++result.changing;
    }
    // Until order is filled the table shows no rows, since rowCount counts order.
    result.order = SortedRows(result.units, result.characteristic, result.sort);
}

std::vector<int> SortedRows(const std::vector<UnitRecord>& units, Characteristic characteristic,
                            PreviewSort sort) {
    std::vector<int> rows(units.size());
    // Rows start in file order, 0 to n-1. Each sort below is stable, so ties stay in that order.
    std::iota(rows.begin(), rows.end(), 0);
    switch (static_cast<PreviewColumn>(sort.column)) {
        case PreviewColumn::Line:
            // The rows are already in file order, so descending only reverses them.
            if (sort.order == Qt::DescendingOrder) std::reverse(rows.begin(), rows.end());
            break;
        case PreviewColumn::Name:
            // Text columns compare the stored bytes, not the decoded text shown in the cell.
            SortBy(rows, units, sort.order,
                   [](const UnitRecord& u) -> const std::string& { return u.name; });
            break;
        case PreviewColumn::Category:
            SortBy(rows, units, sort.order,
                   [](const UnitRecord& u) -> const std::string& { return u.category; });
            break;
        case PreviewColumn::Factions:
            SortBy(rows, units, sort.order,
                   [](const UnitRecord& u) -> const std::string& { return u.ownership; });
            break;
        case PreviewColumn::Morale:
            SortBy(rows, units, sort.order, [](const UnitRecord& u) { return u.moraleBefore; });
            break;
        case PreviewColumn::Cost:
            SortBy(rows, units, sort.order, [](const UnitRecord& u) { return u.cost; });
            break;
        case PreviewColumn::CustomBattleCost:
            SortBy(rows, units, sort.order, [](const UnitRecord& u) { return u.customBattleCost; });
            break;
        case PreviewColumn::Turns:
            SortBy(rows, units, sort.order, [](const UnitRecord& u) { return u.recruitmentTurns; });
            break;
        case PreviewColumn::Selected:
            SortBy(rows, units, sort.order, [](const UnitRecord& u) { return u.selected; });
            break;
        case PreviewColumn::Change:
            SortBy(rows, units, sort.order,
                   [characteristic](const UnitRecord& u) { return NewValue(u, characteristic); });
            break;
    }
    // A column outside PreviewColumn matches no case and leaves the rows in file order.
    return rows;
}

PreviewModel::PreviewModel(QObject* parent)
    : QAbstractTableModel(parent),
      result_(std::make_shared<PreviewResult>()),
      warning_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)),
      information_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)) {}

void PreviewModel::NameValues() {
    // Collects the distinct stats the rules change. The field is zeroed for other characteristics,
    // so two morale rules count once.
    std::vector<std::pair<Characteristic, StatField>> stats;
    for (const ConversionSettings& rule : result_->rules) {
        const std::pair<Characteristic, StatField> stat{
            rule.characteristic,
            rule.characteristic == Characteristic::Field ? rule.field : StatField{}};
        if (std::find(stats.begin(), stats.end(), stat) == stats.end()) stats.push_back(stat);
    }
    // With only one stat changed, the change column shows bare numbers.
    named_ = stats.size() > 1;
    fieldNames_.clear();
    for (const StatField& field : ChangedFields(result_->rules)) {
        const CatalogueStat* stat = FindStat(field);
        // A catalogued field shows its caption in lower case inside the change text. An unknown
        // field falls back to its stat name.
        fieldNames_.push_back(stat != nullptr ? StatCaption(*stat).toLower()
                                              : QString::fromStdString(StatName(field)));
    }
}

std::shared_ptr<PreviewResult> PreviewModel::SetResult(std::shared_ptr<PreviewResult> result) {
    // The incoming result takes the table's current sort, so a sort the user chose survives a new
    // dry run. The result is re-sorted only when its own sort differs, so its order must already
    // match that sort.
    const PreviewSort shown = result_->sort;
    if (!(result->sort == shown)) {
        result->sort = shown;
        result->order = SortedRows(result->units, result->characteristic, shown);
    }
    std::shared_ptr<PreviewResult> old = result_;
    // A different unit count cannot be mapped row by row, so the view is reset and loses its
    // position.
    if (result->units.size() != old->units.size()) {
        beginResetModel();
        result_ = std::move(result);
        NameValues();
        endResetModel();
        return old;
    }
    // The same number of rows, most likely of the same file: the view keeps
    // its scroll position and its current row (by the unit's line).
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Type lines are read through Unit before result_ is replaced, while the persistent rows still
    // refer to the old order.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint64_t> lines;
    lines.reserve(before.size());
    for (const QModelIndex& index : before) lines.push_back(Unit(index.row()).typeLineNumber);
    result_ = std::move(result);
    NameValues();
    const std::vector<UnitRecord>& units = result_->units;
    // rowOf inverts order: for order {2, 0, 1}, unit 2 is row 0, unit 0 is row 1 and unit 1 is row
    // 2.
    std::vector<int> rowOf(result_->order.size());
    for (std::size_t row = 0; row < result_->order.size(); ++row) {
        rowOf[result_->order[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Each persistent index searches all the units, so the cost grows with the number of
        // indexes times the number of units.
        const auto found = std::find_if(units.begin(), units.end(), [&](const UnitRecord& u) {
            return u.typeLineNumber == lines[i];
        });
        // A unit whose type line is gone gets an invalid index; a found unit keeps its column.
        after.append(found == units.end()
                         ? QModelIndex()
                         : index(rowOf[found - units.begin()], before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows that keep their place may still have new values, so every cell is announced.
    if (!units.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kPreviewColumns - 1));
    return old;
}

std::shared_ptr<PreviewResult> PreviewModel::Clear() {
    auto empty = std::make_shared<PreviewResult>();
    // The sort is kept so that the next SetResult adopts it. The order stays empty, so the table
    // shows no rows.
    empty->sort = result_->sort;
    std::shared_ptr<PreviewResult> old = result_;
    beginResetModel();
    result_ = std::move(empty);
    NameValues();
    endResetModel();
    return old;
}

const UnitRecord& PreviewModel::Unit(int row) const {
    // There is no bounds check here: row must be below rowCount.
    return result_->units[static_cast<std::size_t>(UnitIndex(row))];
}

int PreviewModel::UnitIndex(int row) const { return result_->order[static_cast<std::size_t>(row)]; }

int PreviewModel::RowOfUnitLine(std::uint64_t line) const {
    // Scans in display order; the first unit with that type line wins.
    for (int row = 0; row < rowCount(); ++row) {
        if (Unit(row).typeLineNumber == line) return row;
    }
    return -1;
}

QString PreviewModel::ChangeText(const UnitRecord& unit, bool named,
                                 const std::vector<QString>& fieldNames) {
    QStringList parts;
    // The block's changes come first with no prefix, then the rebalanced ones with "rebalance ".
    // Unnamed, morale 5 → 7 with rebalanced morale 5 → 8 gives "5 → 7; rebalance 5 → 8".
    AddChanges(parts, unit, QString(), named, fieldNames);
    AddChanges(parts, unit.rebalanced, QStringLiteral("rebalance "), named, fieldNames);
    return parts.join(QStringLiteral("; "));
}

QString PreviewModel::UnusableText(const std::vector<ValueOutside>& outside) {
    // Only values that were inside their limits before the run count here.
    const QStringList reasons = OutsideReasons(outside, false);
    if (reasons.isEmpty()) return {};
    return tr("Игра не сможет использовать новое значение: ") + reasons.join(QStringLiteral(", "));
}

QString PreviewModel::StillOutsideText(const std::vector<ValueOutside>& outside) {
    const QStringList reasons = OutsideReasons(outside, true);
    if (reasons.isEmpty()) return {};
    return tr("Значение было вне пределов игры и осталось вне их: ") +
           reasons.join(QStringLiteral(", "));
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_->order.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kPreviewColumns;
}

QVariant PreviewModel::Display(int row, PreviewColumn column) const {
    const UnitRecord& unit = Unit(row);
    switch (column) {
        case PreviewColumn::Line:
            return QString::number(unit.typeLineNumber);
        case PreviewColumn::Name:
            return DecodeUnitText(unit.name);
        case PreviewColumn::Category:
            return DecodeUnitText(unit.category);
        case PreviewColumn::Factions:
            return DecodeUnitText(unit.ownership);
        case PreviewColumn::Morale:
            return NumberText(unit.moraleBefore);
        case PreviewColumn::Cost:
            return NumberText(unit.cost);
        case PreviewColumn::CustomBattleCost:
            return NumberText(unit.customBattleCost);
        case PreviewColumn::Turns:
            return NumberText(unit.recruitmentTurns);
        case PreviewColumn::Selected:
            return unit.selected ? tr("да") : tr("нет");
        case PreviewColumn::Change:
            return ChangeText(unit, named_, fieldNames_);
    }
    return {};
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const UnitRecord& unit = Unit(index.row());
    const auto column = static_cast<PreviewColumn>(index.column());
    const auto unusable = [&] {
        // outside is indexed by the unit's place in the file, not by the row. A list shorter than
        // the units gives no text.
        const std::size_t at = static_cast<std::size_t>(UnitIndex(index.row()));
        return at < result_->outside.size() ? UnusableText(result_->outside[at]) : QString();
    };
    const auto stillOutside = [&] {
        const std::size_t at = static_cast<std::size_t>(UnitIndex(index.row()));
        return at < result_->outside.size() ? StillOutsideText(result_->outside[at]) : QString();
    };
    switch (role) {
        case Qt::DisplayRole:
            return Display(index.row(), column);
        case Qt::TextAlignmentRole:
            // This relies on Morale through Turns being contiguous in PreviewColumn. Those numeric
            // columns and the line column align right.
            if (column == PreviewColumn::Line ||
                (column >= PreviewColumn::Morale && column <= PreviewColumn::Turns)) {
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            }
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Every cell of a changing row gets the highlight, not only the change column.
            if (Changes(unit)) return kChangedRow;
            return {};
        case Qt::ForegroundRole:
            if (column != PreviewColumn::Change) return {};
            // A value the run takes out of its limits outranks one that was outside already, for
            // both the colour and the icon.
            if (!unusable().isEmpty()) return kUnusableValue;
            if (!stillOutside().isEmpty()) return kStillOutsideValue;
            return {};
        case Qt::DecorationRole:
            if (column != PreviewColumn::Change) return {};
            if (!unusable().isEmpty()) return warning_;
            if (!stillOutside().isEmpty()) return information_;
            return {};
        case Qt::ToolTipRole:
            if (column == PreviewColumn::Change) {
                QStringList tips;
                // Both reasons can apply to one unit, each on its own line. With neither, the
                // tooltip repeats the change text.
                for (const QString& tip : {unusable(), stillOutside()}) {
                    if (!tip.isEmpty()) tips.append(tip);
                }
                return tips.isEmpty() ? Display(index.row(), column) : tips.join(QLatin1Char('\n'));
            }
            if (column == PreviewColumn::Name || column == PreviewColumn::Factions) {
                // For name and factions the tooltip is the cell text; the other columns have none.
                return Display(index.row(), column);
            }
            return {};
        default:
            return {};
    }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range check comes before kHeaders is indexed.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kPreviewColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return Tr(kHeaders[section]);
}

void PreviewModel::Retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, kPreviewColumns - 1);
    // Cells are announced too, because the selected column and the change text hold translated
    // words.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kPreviewColumns - 1));
}

void PreviewModel::sort(int column, Qt::SortOrder order) {
    const PreviewSort wanted{column, order};
    // Asking for the current sort does nothing, and an out-of-range column is ignored.
    if (wanted == result_->sort || column < 0 || column >= kPreviewColumns) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> units;
    units.reserve(before.size());
    // Persistent rows are turned into unit indexes before the order is rebuilt. The units
    // themselves do not change, so no search by type line is needed.
    for (const QModelIndex& index : before) units.push_back(result_->order[index.row()]);
    result_->sort = wanted;
    result_->order = SortedRows(result_->units, result_->characteristic, wanted);
    std::vector<int> rowOf(result_->order.size());
    for (std::size_t row = 0; row < result_->order.size(); ++row) {
        rowOf[result_->order[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Every unit still exists, so each persistent index keeps its unit and its column.
        after.append(index(rowOf[units[i]], before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace unitbatch
