/*
 * Paints an item's text with marked stretches in bold on the kMark colour. The marks come from the
 * model under role_ as a list of points, x the start and y the length, in order along the text. An
 * item without marks is painted the default way.
 */
#include "marked_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QVariantList>

namespace unitbatch {

const QColor MarkedTextDelegate::kMark(255, 200, 80);

MarkedTextDelegate::MarkedTextDelegate(int role, QObject* parent)
    : QStyledItemDelegate(parent), role_(role) {}

void MarkedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariantList marks = index.data(role_).toList();
    if (marks.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The style then draws the background and selection but no text; the text is drawn piece by
    // piece below.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    const QColor ink = item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QFont bold = item.font;
    bold.setBold(true);
    painter->save();
    painter->setClipRect(area);
    int x = area.left();
    qsizetype from = 0;
    const auto draw = [&](const QString& piece, bool marked) {
        if (piece.isEmpty()) return;
        const QFont& font = marked ? bold : item.font;
        const int width = QFontMetrics(font).horizontalAdvance(piece);
        const QRect box(x, area.top(), width, area.height());
        if (marked) painter->fillRect(box, kMark);
        painter->setFont(font);
        // Marked pieces are always black, so they stay readable on the fixed mark colour whether
        // or not the row is selected.
        painter->setPen(marked ? QColor(Qt::black) : ink);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
        x += width;
    };
    // For "stat 10, 3" with one mark (5, 2): "stat " is drawn plain, "10" marked, and ", 3" plain
    // after the loop.
    for (const QVariant& mark : marks) {
        const QPoint span = mark.toPoint();
        draw(text.mid(from, span.x() - from), false);
        draw(text.mid(span.x(), span.y()), true);
        from = span.x() + span.y();
    }
    draw(text.mid(from), false);
    painter->restore();
}

}  // namespace unitbatch
