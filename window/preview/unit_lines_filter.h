#pragma once

#include <QSortFilterProxyModel>
#include <cstdint>
#include <optional>

namespace unitbatch {

// The rows of one unit (by its type line, under a role of the source
// model), or every row.
class UnitLinesFilter : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    UnitLinesFilter(int unitLineRole, QObject* parent);

    // The unit whose rows show; none: every row.
    void ShowUnit(std::optional<std::uint64_t> unitLine);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    int role_;
    std::optional<std::uint64_t> unitLine_;
};

}  // namespace unitbatch
