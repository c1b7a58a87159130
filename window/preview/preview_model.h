#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion_settings.h"
#include "kept_finding.h"
#include "units/stat_limits.h"
#include "units/unit_record.h"

namespace unitbatch {

// The columns of the preview table.
enum class PreviewColumn : int {
    Line,
    Name,
    Category,
    Factions,
    Morale,
    Cost,
    CustomBattleCost,
    Turns,
    Selected,
    Change,
};
inline constexpr int kPreviewColumns = 10;

// How the preview table is sorted: by a column, up or down; rows that are
// equal in it keep their file order.
struct PreviewSort {
    int column = static_cast<int>(PreviewColumn::Line);
    Qt::SortOrder order = Qt::AscendingOrder;
    bool operator==(const PreviewSort&) const = default;
};

// A line the run rewrites so that its text changes: its number, its unit's
// type line, and the line as read and as written (bytes).
struct RewrittenLine {
    std::uint64_t line = 0;
    std::uint64_t unitLine = 0;
    std::string before;
    std::string after;
};

// A new value the run writes outside the game's limits (see StatLimits).
struct ValueOutside {
    ValueKind kind = ValueKind::Morale;
    StatField field;  // for ValueKind::Field
    bool rebalanced = false;
    std::int32_t before = 0;
    std::int32_t after = 0;
    bool general = false;  // the unit is a general's, whose limit differs
    const StatLimit* limit = nullptr;
    bool wasOutside = false;  // the value read was outside its limit already
};

// What a dry run of the file tells about its units, for the preview.
struct PreviewResult {
    std::vector<UnitRecord> units;  // in file order
    // For each unit, the values the run changes to one outside the game's
    // limits, the last one of each value.
    std::vector<std::vector<ValueOutside>> outside;
    // The lines whose text the run changes, in file order.
    std::vector<RewrittenLine> lines;
    // What a check of the file and of the planned run finds, in line order.
    std::vector<KeptFinding> findings;
    Characteristic characteristic = Characteristic::Morale;
    // The rules of the run (what the saved table's columns follow).
    std::vector<ConversionSettings> rules;
    // The error the run would stop with, when it would: its message and,
    // when a line caused it, "строка N: " and that line. `units` then holds
    // the units before it.
    std::optional<std::string> error;
    std::string errorLine;
    std::size_t selected = 0;  // units a rule's filter selects
    std::size_t changing = 0;  // units a value of which the run changes
    // The rows in the order of `sort`.
    PreviewSort sort;
    std::vector<int> order;
};

// Whether the run changes a value of the unit: one it writes differs from the
// one it read ("0 → 0" is no change).
bool Changes(const UnitRecord& unit);
// Counts the selected and the changing units, and puts the rows in the order
// of `result.sort`.
void Summarise(PreviewResult& result);
// The rows of `units` sorted as `sort` says.
std::vector<int> SortedRows(const std::vector<UnitRecord>& units, Characteristic characteristic,
                            PreviewSort sort);

// The preview table: one row per unit block of the file, its fields as read,
// whether a filter selects it, and the values the run changes as old → new.
// Rows the run changes are highlighted. A new value outside the game's limits
// (StatLimits) is marked, with a tooltip that says why: in red with a warning
// where the run takes it out of its limits, in brown where the value read was
// outside them already.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit PreviewModel(QObject* parent = nullptr);

    // Shows `result`, which the table keeps; when it is sorted otherwise
    // than the table is now, it is sorted again. Returns the result shown
    // until now, so that the caller decides where it is freed: freeing a
    // hundred thousand units takes the window's thread 5 to 23 ms.
    std::shared_ptr<PreviewResult> SetResult(std::shared_ptr<PreviewResult> result);
    // Shows no units; returns the result shown until now.
    std::shared_ptr<PreviewResult> Clear();
    const PreviewResult& Result() const { return *result_; }
    PreviewSort Sort() const { return result_->sort; }
    // The unit shown in `row`, and its place in the file's order.
    const UnitRecord& Unit(int row) const;
    int UnitIndex(int row) const;
    // The row of the unit whose type line is `line`; -1 for none.
    int RowOfUnitLine(std::uint64_t line) const;
    // The window's language changed: headers and cells are shown anew.
    void Retranslate();

    // The text of the change column for `unit`: every value the run changes
    // as "old → new", the custom-battle cost ("битва") and the rebalanced
    // stats ("rebalance") named; empty when the run changes none. `named`:
    // every value is named, each field by its entry in `fieldNames`.
    static QString ChangeText(const UnitRecord& unit, bool named = false,
                              const std::vector<QString>& fieldNames = {});
    // Why the game cannot use the new values `outside` that the run takes
    // out of the game's limits, or nothing.
    static QString UnusableText(const std::vector<ValueOutside>& outside);
    // The same of those that were outside the limits already, or nothing.
    static QString StillOutsideText(const std::vector<ValueOutside>& outside);

    static const QColor kChangedRow;
    static const QColor kUnusableValue;
    static const QColor kStillOutsideValue;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    QVariant Display(int row, PreviewColumn column) const;
    // The change column's words for the units of result_.
    void NameValues();

    std::shared_ptr<PreviewResult> result_;  // never null
    // Whether the rules change more than one stat, and the names of the
    // fields they change.
    bool named_ = false;
    std::vector<QString> fieldNames_;
    QIcon warning_;
    QIcon information_;
};

}  // namespace unitbatch
