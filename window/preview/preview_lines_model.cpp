/*
 * Lists each rewritten line of a shared preview result as a row of its number, its text as read
 * and its text as written. SetResult swaps the result inside a model reset and returns the
 * previous one. data decodes the stored bytes on each request, and for the two text columns it
 * compares both decoded texts to find the changed numbers, which it gives as bracketed text or as
 * start and length points.
 */
#include "preview_lines_model.h"

#include <QVariantList>

#include "changed_numbers.h"
#include "preview_model.h"
#include "unit_text.h"

namespace unitbatch {
namespace {

// The text with its changed stretches in brackets.
QString Bracketed(const QString& text, const std::vector<TextSpan>& spans) {
    // Spans are taken in the order given, each starting at or after the end of the one before. For
    // "a 12 b" with span {2, 2}, this gives "a " then "[12]", from becomes 4, and the tail " b"
    // makes "a [12] b".
    QString bracketed;
    qsizetype from = 0;
    for (const TextSpan& span : spans) {
        bracketed += text.mid(from, span.start - from) + QLatin1Char('[') +
                     text.mid(span.start, span.length) + QLatin1Char(']');
        from = span.start + span.length;
    }
    return bracketed + text.mid(from);
}

}  // namespace

// Starting with an empty result lets rowCount and data dereference result_ without a null check.
PreviewLinesModel::PreviewLinesModel(QObject* parent)
    : QAbstractTableModel(parent), result_(std::make_shared<PreviewResult>()) {}

std::shared_ptr<const PreviewResult> PreviewLinesModel::SetResult(
    std::shared_ptr<const PreviewResult> result) {
    beginResetModel();
    // The swap sits between begin and end of the reset, so views never read the new lines under
    // the old row count.
    std::shared_ptr<const PreviewResult> old = std::exchange(result_, std::move(result));
    endResetModel();
    return old;
}

// Only the headers are announced: headerData translates them on each call, and the cells hold no
// translated words.
void PreviewLinesModel::Retranslate() { emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1); }

int PreviewLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(result_->lines.size());
}

int PreviewLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant PreviewLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RewrittenLine& line = result_->lines[static_cast<std::size_t>(index.row())];
    // This role is answered for every column, before the column checks, so any cell of a row leads
    // back to its unit.
    if (role == kUnitLineRole) return QVariant::fromValue<qulonglong>(line.unitLine);
    if (index.column() == Line) {
        if (role == Qt::DisplayRole) return QString::number(line.line);
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const bool before = index.column() == Before;
    const QString text = DecodeUnitText(before ? line.before : line.after);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return text;
        case Qt::AccessibleTextRole:
        case kChangedRole: {
            // The spans are recomputed on each request from both decoded texts, because the spans
            // of one side depend on the other.
            const ChangedNumbers changed =
                FindChangedNumbers(DecodeUnitText(line.before), DecodeUnitText(line.after));
            const std::vector<TextSpan>& spans = before ? changed.before : changed.after;
            if (role == Qt::AccessibleTextRole) return Bracketed(text, spans);
            QVariantList list;
            for (const TextSpan& span : spans) {
                // Each span becomes QPoint(x = start, y = length), narrowed to int.
                list.append(QPoint(static_cast<int>(span.start), static_cast<int>(span.length)));
            }
            return list;
        }
        default:
            return {};
    }
}

QVariant PreviewLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case Line:
            return tr("Строка");
        case Before:
            return tr("Было");
        case After:
            return tr("Станет");
        default:
            return {};
    }
}

}  // namespace unitbatch
