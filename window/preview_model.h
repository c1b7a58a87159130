#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion_settings.h"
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

// What a dry run of the file tells about its units, for the preview.
struct PreviewResult {
    std::vector<UnitRecord> units;  // in file order
    Characteristic characteristic = Characteristic::Morale;
    // The rules of the run (what the saved table's columns follow).
    std::vector<ConversionSettings> rules;
    // The error the run would stop with, when it would: its message and,
    // when a line caused it, "строка N: " and that line. `units` then holds
    // the units before it.
    std::optional<std::string> error;
    std::string errorLine;
    std::size_t selected = 0;  // units the filter selects
    std::size_t changing = 0;  // units the run rewrites
    // The rows in the order of `sort`.
    PreviewSort sort;
    std::vector<int> order;
};

// Whether the run rewrites a line of the unit: it has a value after the change.
bool Changes(const UnitRecord& unit);
// Counts the selected and the changing units, and puts the rows in the order
// of `result.sort`.
void Summarise(PreviewResult& result);
// The rows of `units` sorted as `sort` says.
std::vector<int> SortedRows(const std::vector<UnitRecord>& units, Characteristic characteristic,
                            PreviewSort sort);

// The preview table: one row per unit block of the file, its fields as read,
// whether the filter selects it, and the chosen characteristic as old → new
// where the run changes it. Rows the run changes are highlighted; a new value
// the game cannot use (turns below 1, a negative cost or morale) is marked,
// with a tooltip that says why.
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
    // The unit shown in `row`.
    const UnitRecord& Unit(int row) const;
    // The window's language changed: headers and cells are shown anew.
    void Retranslate();

    // The text of the change column for `unit`: every value the run changes
    // as "old → new", the custom-battle cost ("битва") and the rebalanced
    // stats ("rebalance") named; empty when the run changes none.
    static QString ChangeText(const UnitRecord& unit);
    // Why the game cannot use a new value of `unit`, or nothing.
    static QString UnusableText(const UnitRecord& unit);

    static const QColor kChangedRow;
    static const QColor kUnusableValue;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    QVariant Display(const UnitRecord& unit, PreviewColumn column) const;

    std::shared_ptr<PreviewResult> result_;  // never null
    QIcon warning_;
};

}  // namespace unitbatch
