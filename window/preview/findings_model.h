#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <cstdint>
#include <memory>

namespace unitbatch {

struct PreviewResult;

// The preview's list of findings, in line order: each one's line and what it
// says (FindingText), a warning before those of new values outside the
// game's limits. kUnitLineRole gives the type line of the unit a finding is
// about (0 for none), so that a view can go to its row.
class FindingsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Line, Message };
    static constexpr int kColumns = 2;
    static constexpr int kUnitLineRole = Qt::UserRole + 1;

    explicit FindingsModel(QObject* parent = nullptr);

    // Shows the findings of `result`, which the model keeps; returns the
    // result it kept until now.
    std::shared_ptr<const PreviewResult> SetResult(std::shared_ptr<const PreviewResult> result);
    // The window's language changed: headers and messages are shown anew.
    void Retranslate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    std::shared_ptr<const PreviewResult> result_;
    QIcon warning_;
};

}  // namespace unitbatch
