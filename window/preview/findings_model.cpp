/*
 * Shows a preview's findings as a two-column table: the line number and the message. The model
 * holds a shared PreviewResult and stores no text of its own; each data call reads the kept
 * finding and formats its message anew. That is why Retranslate only has to tell views that
 * everything changed. SetResult swaps the result inside a model reset.
 */
#include "findings_model.h"

#include <QApplication>
#include <QStyle>

#include "finding_text.h"
#include "preview_model.h"

namespace unitbatch {

FindingsModel::FindingsModel(QObject* parent)
    : QAbstractTableModel(parent),
      result_(std::make_shared<PreviewResult>()),
      warning_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

std::shared_ptr<const PreviewResult> FindingsModel::SetResult(
    std::shared_ptr<const PreviewResult> result) {
    beginResetModel();
    std::shared_ptr<const PreviewResult> old = std::exchange(result_, std::move(result));
    endResetModel();
    return old;
}

void FindingsModel::Retranslate() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    // Skipped when there are no rows, since index(-1, …) would not be a valid end for the range.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_->findings.size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const KeptFinding& finding = result_->findings[static_cast<std::size_t>(index.row())];
    // Answered for either column, before the column is looked at.
    if (role == kUnitLineRole) return QVariant::fromValue<qulonglong>(finding.UnitLine());
    if (index.column() == Line) {
        if (role == Qt::DisplayRole) return QString::number(finding.Line());
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return FindingText(finding.View());
        case Qt::DecorationRole:
            // Only limit findings about a value after the change get the icon.
            if (finding.Kind() == FindingKind::Limit && finding.View().afterChange) return warning_;
            return {};
        default:
            return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return section == Line ? tr("Строка") : tr("Замечание");
}

}  // namespace unitbatch
