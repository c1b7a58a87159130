#pragma once

#include <QList>
#include <utility>

class QWidget;

namespace unitbatch {

// The window's Tab stops in the order of its layout. Tab and Shift+Tab go to
// the next and previous stop the user can see and use, going round; a stop
// is skipped while it is hidden (also on a page not shown), disabled, takes
// no focus by Tab, or is an unchecked radio button: a group of radio buttons
// is one stop, at the checked button.
class TabStops {
  public:
    explicit TabStops(QList<QWidget*> order) : order_(std::move(order)) {}

    // The stop after (or before) the one that holds `from`; the first (or
    // last) stop when `from` is in none. Null when no stop can take focus.
    QWidget* Next(const QWidget* from, bool forward) const;
    QWidget* First() const { return Next(nullptr, true); }

    static bool Usable(const QWidget* stop);

  private:
    // The stop that is `widget` or holds it (a spin box its edit, a page
    // control its tab bar); -1 for none.
    qsizetype IndexHolding(const QWidget* widget) const;

    QList<QWidget*> order_;
};

}  // namespace unitbatch
