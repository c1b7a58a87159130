/*
 * Turns a dry run's PreviewResult into a Qt table model. Each view row maps through `order` to a
 * unit kept in file order. Cells show the unit's read fields and an old → new text of what the run
 * changes, while background, colour, icon and tooltip mark changed rows and unusable new values.
 * Summarise and SortedRows compute the counts and the row order; sort() and SetResult() rebuild
 * that order and move the persistent indexes so the view keeps its current row. The model holds
 * its result through a shared_ptr and hands each replaced one back to the caller.
 */
#include "preview_model.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <numeric>

#include "unit_text.h"

namespace unitbatch {
namespace {

using Value = std::optional<std::int32_t>;

// Must match the context in every QT_TRANSLATE_NOOP mark below, or Tr finds no translation for
// those texts.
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

// "old → new" for a value the run rewrote, nothing for one it left.
void AddChange(QStringList& parts, const QString& name, const Value& before, const Value& after) {
    // Only values with an after part are listed, and an unknown before shows as "?". Example: name
    // "битва ", before 5, after 7 gives "битва 5 → 7".
    if (!after) return;
    const QString old = before ? QString::number(*before) : QStringLiteral("?");
    parts.append(name + old + QStringLiteral(" → ") + QString::number(*after));
}

void AddChanges(QStringList& parts, const StatValues& values, const QString& prefix) {
    AddChange(parts, prefix, values.moraleBefore, values.moraleAfter);
    AddChange(parts, prefix, values.cost, values.costAfter);
    AddChange(parts, prefix + Tr(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "битва ")),
              values.customBattleCost, values.customBattleCostAfter);
    AddChange(parts, prefix, values.recruitmentTurns, values.recruitmentTurnsAfter);
    for (const ValueBeforeAfter& field : values.fields) {
        AddChange(parts, prefix, field.before, field.after);
    }
}

// Tests the same after values that AddChanges lists, so a highlighted row always has change text.
bool HasValueAfter(const StatValues& values) {
    return values.moraleAfter || values.costAfter || values.customBattleCostAfter ||
           values.recruitmentTurnsAfter ||
           std::any_of(values.fields.begin(), values.fields.end(),
                       [](const ValueBeforeAfter& field) { return field.after.has_value(); });
}

// Only values the run sets are tested; `suffix` tells which stats block a reason came from.
void AddUnusable(QStringList& reasons, const StatValues& values, const QString& suffix) {
    if (values.moraleAfter && *values.moraleAfter < 0) {
        reasons.append(Tr(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "боевой дух меньше 0")) +
                       suffix);
    }
    if (values.costAfter && *values.costAfter < 0) {
        reasons.append(Tr(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "цена меньше 0")) + suffix);
    }
    if (values.customBattleCostAfter && *values.customBattleCostAfter < 0) {
        reasons.append(Tr(QT_TRANSLATE_NOOP("unitbatch::PreviewModel",
                                            "цена в пользовательской битве меньше 0")) +
                       suffix);
    }
    if (values.recruitmentTurnsAfter && *values.recruitmentTurnsAfter < 1) {
        reasons.append(Tr(QT_TRANSLATE_NOOP("unitbatch::PreviewModel", "ходов найма меньше 1")) +
                       suffix);
    }
}

// The first new value of the chosen characteristic, for sorting the change
// column: the block's, else the rebalanced stats'.
Value NewValue(const UnitRecord& unit, Characteristic characteristic) {
    // For cost, the plain cost's new value wins and the custom-battle cost stands in only when the
    // plain one is unchanged; for fields, only the first field counts.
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
    // The unit's own block first, then the rebalanced stats. A unit with neither sorts as an empty
    // optional, which compares below every number.
    return value ? value : of(unit.rebalanced);
}

template <typename Key>
void SortBy(std::vector<int>& rows, const std::vector<UnitRecord>& units, Qt::SortOrder order,
            Key key) {
    // Stable both ways: rows equal in the column keep their file order.
    if (order == Qt::AscendingOrder) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return key(units[a]) < key(units[b]); });
    } else {
        // Swapping the arguments rather than reversing the result keeps descending order stable
        // too.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return key(units[b]) < key(units[a]); });
    }
}

}  // namespace

const QColor PreviewModel::kChangedRow(255, 241, 184);
const QColor PreviewModel::kUnusableValue(200, 0, 0);

// A unit whose rebalanced stats alone change counts as changing as well.
bool Changes(const UnitRecord& unit) {
    return HasValueAfter(unit) || HasValueAfter(unit.rebalanced);
}

// Counts restart from zero, so a second call gives the same numbers; `result.sort` must already be
// set, since `order` follows it.
void Summarise(PreviewResult& result) {
    result.selected = 0;
    result.changing = 0;
    for (const UnitRecord& unit : result.units) {
        if (unit.selected) ++result.selected;
        if (Changes(unit)) ++result.changing;
    }
    result.order = SortedRows(result.units, result.characteristic, result.sort);
}

std::vector<int> SortedRows(const std::vector<UnitRecord>& units, Characteristic characteristic,
                            PreviewSort sort) {
    // Starts from file order 0, 1, 2 …; a column outside the enum leaves it that way.
    std::vector<int> rows(units.size());
    std::iota(rows.begin(), rows.end(), 0);
    switch (static_cast<PreviewColumn>(sort.column)) {
        case PreviewColumn::Line:
            // Units are in file order, so sorting by line just keeps or reverses it.
            if (sort.order == Qt::DescendingOrder) std::reverse(rows.begin(), rows.end());
            break;
        case PreviewColumn::Name:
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
            // false before true, so ascending puts unselected units first.
            SortBy(rows, units, sort.order, [](const UnitRecord& u) { return u.selected; });
            break;
        case PreviewColumn::Change:
            SortBy(rows, units, sort.order,
                   [characteristic](const UnitRecord& u) { return NewValue(u, characteristic); });
            break;
    }
    return rows;
}

// Starts with an empty result, so result_ is never null and there are no rows.
PreviewModel::PreviewModel(QObject* parent)
    : QAbstractTableModel(parent),
      result_(std::make_shared<PreviewResult>()),
      warning_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

std::shared_ptr<PreviewResult> PreviewModel::SetResult(std::shared_ptr<PreviewResult> result) {
    // The new result takes the sort the header shows now, not the one it was computed with, and is
    // re-sorted only when the two differ.
    const PreviewSort shown = result_->sort;
    if (!(result->sort == shown)) {
        result->sort = shown;
        result->order = SortedRows(result->units, result->characteristic, shown);
    }
    std::shared_ptr<PreviewResult> old = result_;
    // A different row count resets the model, which drops persistent indexes, so the view loses
    // its current row and scroll position.
    if (result->units.size() != old->units.size()) {
        beginResetModel();
        result_ = std::move(result);
        endResetModel();
        return old;
    }
    // The same number of rows, most likely of the same file: the view keeps
    // its scroll position and its current row (by the unit's line).
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read before result_ changes, because Unit() goes through the current order.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint64_t> lines;
    lines.reserve(before.size());
    for (const QModelIndex& index : before) lines.push_back(Unit(index.row()).typeLineNumber);
    result_ = std::move(result);
    const std::vector<UnitRecord>& units = result_->units;
    std::vector<int> rowOf(result_->order.size());
    for (std::size_t row = 0; row < result_->order.size(); ++row) {
        // Inverts `order`, so rowOf[unit] is the row that shows it. Example: order {2,0,1} gives
        // rowOf {1,2,0}.
        rowOf[result_->order[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Matched by type line, not by position; an index whose line is gone becomes invalid.
        const auto found = std::find_if(units.begin(), units.end(), [&](const UnitRecord& u) {
            return u.typeLineNumber == lines[i];
        });
        after.append(found == units.end()
                         ? QModelIndex()
                         : index(rowOf[found - units.begin()], before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // The layout signals only say that rows moved; the values changed too, so every cell is
    // reported.
    if (!units.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kPreviewColumns - 1));
    return old;
}

std::shared_ptr<PreviewResult> PreviewModel::Clear() {
    auto empty = std::make_shared<PreviewResult>();
    // Keeps the sort, so the next result appears in the order the header shows.
    empty->sort = result_->sort;
    std::shared_ptr<PreviewResult> old = result_;
    beginResetModel();
    result_ = std::move(empty);
    endResetModel();
    return old;
}

const UnitRecord& PreviewModel::Unit(int row) const {
    // `row` is a view row and must lie in [0, rowCount()).
    return result_->units[static_cast<std::size_t>(result_->order[static_cast<std::size_t>(row)])];
}

QString PreviewModel::ChangeText(const UnitRecord& unit) {
    QStringList parts;
    AddChanges(parts, unit, QString());
    AddChanges(parts, unit.rebalanced, QStringLiteral("rebalance "));
    return parts.join(QStringLiteral("; "));
}

QString PreviewModel::UnusableText(const UnitRecord& unit) {
    QStringList reasons;
    AddUnusable(reasons, unit, QString());
    AddUnusable(reasons, unit.rebalanced, QStringLiteral(" (rebalance_statblock)"));
    if (reasons.isEmpty()) return {};
    // Empty means every new value is usable; data() uses that as its test for the red colour and
    // the icon.
    return tr("Игра не сможет использовать новое значение: ") + reasons.join(QStringLiteral(", "));
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_->order.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kPreviewColumns;
}

QVariant PreviewModel::Display(const UnitRecord& unit, PreviewColumn column) const {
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
            return ChangeText(unit);
    }
    return {};
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    // An index past the rows, such as one from before a reset, gives nothing.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const UnitRecord& unit = Unit(index.row());
    const auto column = static_cast<PreviewColumn>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return Display(unit, column);
        case Qt::TextAlignmentRole:
            // Line and Morale through Turns are right-aligned; the range test relies on the enum
            // order Morale, Cost, CustomBattleCost, Turns.
            if (column == PreviewColumn::Line ||
                (column >= PreviewColumn::Morale && column <= PreviewColumn::Turns)) {
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            }
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (Changes(unit)) return kChangedRow;
            return {};
        case Qt::ForegroundRole:
            if (column == PreviewColumn::Change && !UnusableText(unit).isEmpty()) {
                return kUnusableValue;
            }
            return {};
        case Qt::DecorationRole:
            if (column == PreviewColumn::Change && !UnusableText(unit).isEmpty()) return warning_;
            return {};
        case Qt::ToolTipRole:
            if (column == PreviewColumn::Change) {
                const QString unusable = UnusableText(unit);
                // The reason when a value is unusable, else the full change text, which the cell
                // may cut short.
                return unusable.isEmpty() ? Display(unit, column) : unusable;
            }
            if (column == PreviewColumn::Name || column == PreviewColumn::Factions) {
                return Display(unit, column);
            }
            return {};
        default:
            return {};
    }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers, other roles and sections outside the table fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kPreviewColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Translated on every call, so after a language change headerDataChanged is enough.
    return Tr(kHeaders[section]);
}

void PreviewModel::Retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, kPreviewColumns - 1);
    // Cells hold translated texts too (yes/no, the change column's words), so all of them are
    // reported.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kPreviewColumns - 1));
}

void PreviewModel::sort(int column, Qt::SortOrder order) {
    const PreviewSort wanted{column, order};
    // Also makes a sort to the current order cost nothing.
    if (wanted == result_->sort || column < 0 || column >= kPreviewColumns) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> units;
    units.reserve(before.size());
    // Persistent rows are turned into units before the order changes, then into those units' new
    // rows; every unit stays, so no index is lost.
    for (const QModelIndex& index : before) units.push_back(result_->order[index.row()]);
    result_->sort = wanted;
    // Stored in the result, so a later SetResult keeps this sort for its new result.
    result_->order = SortedRows(result_->units, result_->characteristic, wanted);
    std::vector<int> rowOf(result_->order.size());
    for (std::size_t row = 0; row < result_->order.size(); ++row) {
        rowOf[result_->order[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        after.append(index(rowOf[units[i]], before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace unitbatch
