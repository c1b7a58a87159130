#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace unitbatch {

// Draws a cell's text with the stretches its model marks (a QVariantList of
// QPoint(start, length) under `role`) in bold on a colour of their own, so
// that the numbers a line changes stand out.
class MarkedTextDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    static const QColor kMark;

    MarkedTextDelegate(int role, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    int role_;
};

}  // namespace unitbatch
