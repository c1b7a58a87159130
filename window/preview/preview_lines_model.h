#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <memory>

namespace unitbatch {

struct PreviewResult;

// The preview's "Строки": each line the run rewrites so that its text
// changes, in file order: its number, the line as read and the line as it
// will be written, the numbers that change marked (kChangedRole, for
// MarkedTextDelegate; in brackets for screen readers).
class PreviewLinesModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Line, Before, After };
    static constexpr int kColumns = 3;
    // The type line of the line's unit (a qulonglong).
    static constexpr int kUnitLineRole = Qt::UserRole + 1;
    // Where the text's numbers change: a QVariantList of QPoint(start, length).
    static constexpr int kChangedRole = Qt::UserRole + 2;

    explicit PreviewLinesModel(QObject* parent = nullptr);

    // Shows the lines of `result`, which the model keeps; returns the result
    // it kept until now.
    std::shared_ptr<const PreviewResult> SetResult(std::shared_ptr<const PreviewResult> result);
    // The window's language changed: headers and cells are shown anew.
    void Retranslate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::shared_ptr<const PreviewResult> result_;
};

}  // namespace unitbatch
