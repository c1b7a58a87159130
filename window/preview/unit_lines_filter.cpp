/*
 * Proxy that hides every source row whose value under the given role differs from the chosen
 * unit's type line; with no unit chosen, all rows pass. ShowUnit re-filters only when the choice
 * changes.
 */
#include "unit_lines_filter.h"

namespace unitbatch {

UnitLinesFilter::UnitLinesFilter(int unitLineRole, QObject* parent)
    : QSortFilterProxyModel(parent), role_(unitLineRole) {}

void UnitLinesFilter::ShowUnit(std::optional<std::uint64_t> unitLine) {
    if (unitLine == unitLine_) return;
    unitLine_ = unitLine;
    invalidateRowsFilter();
}

bool UnitLinesFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!unitLine_) return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(role_).toULongLong() == *unitLine_;
}

}  // namespace unitbatch
