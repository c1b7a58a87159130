#include "tab_stops.h"

#include <QRadioButton>
#include <QWidget>

namespace unitbatch {
namespace {

// Whether a shown sibling above `widget` or above one of its parents covers
// it whole, as the log panel covers the settings pages during a run.
bool Covered(const QWidget* widget) {
    QRect area = widget->rect();
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        area.translate(w->pos());  // now in the parent's coordinates
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisibleTo(parent) &&
                above->geometry().contains(area)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool TabStops::Usable(const QWidget* stop) {
    if (!(stop->focusPolicy() & Qt::TabFocus) || !stop->isEnabled() ||
        !stop->isVisibleTo(stop->window())) {
        return false;
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(stop)) {
        if (radio->autoExclusive() && !radio->isChecked()) return false;
    }
    return !Covered(stop);
}

qsizetype TabStops::IndexHolding(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const qsizetype index = order_.indexOf(w);
        if (index >= 0) return index;
        if (w->isWindow()) break;
    }
    return -1;
}

QWidget* TabStops::Next(const QWidget* from, bool forward) const {
    const qsizetype count = order_.size();
    if (count == 0) return nullptr;
    qsizetype index = IndexHolding(from);
    if (index < 0) index = forward ? count - 1 : 0;
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype i = ((index + (forward ? step : -step)) % count + count) % count;
        if (Usable(order_[i])) return order_[i];
    }
    return nullptr;
}

}  // namespace unitbatch
