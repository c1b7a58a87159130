/*
 * Picks the widget that Tab or Shift+Tab moves to. Next finds the listed stop that holds the
 * current widget, then walks the list round in the chosen direction and returns the first stop
 * that Usable accepts.
 */
#include "tab_stops.h"

#include <QRadioButton>
#include <QWidget>

namespace unitbatch {

bool TabStops::Usable(const QWidget* stop) {
    if (!(stop->focusPolicy() & Qt::TabFocus) || !stop->isEnabled() ||
        !stop->isVisibleTo(stop->window())) {
        return false;
    }
    const auto* radio = qobject_cast<const QRadioButton*>(stop);
    return !radio || !radio->autoExclusive() || radio->isChecked();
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
    // When no stop holds `from`, starting after the last stop (or before the first) makes step 1
    // land on index 0 (or count - 1).
    if (index < 0) index = forward ? count - 1 : 0;
    for (qsizetype step = 1; step <= count; ++step) {
        // Adding count before the second modulo keeps the index non-negative: with index 0, step
        // -1 and count 5, ((-1 % 5) + 5) % 5 = 4.
        const qsizetype i = ((index + (forward ? step : -step)) % count + count) % count;
        if (Usable(order_[i])) return order_[i];
    }
    return nullptr;
}

}  // namespace unitbatch
