/*
 * Presents a TLogView to assistive technology as one block of text addressed by character offsets.
 * Each offset coming in is turned into a Position with PositionOf and each Position going out into
 * an offset with OffsetOf, so both sides use the lines joined by line feeds. Caret and selection
 * changes all go through TLogView::Select, which also scrolls the caret into view. Rectangles and
 * points are mapped between viewport and global screen coordinates, and only selection index 0
 * ever exists.
 */
#include "log_view_accessible.h"

#include <algorithm>

#include "log_view.h"

namespace unitbatch {

TLogViewAccessible::TLogViewAccessible(TLogView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

TLogView* TLogViewAccessible::View() const { return static_cast<TLogView*>(widget()); }

void* TLogViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast to the base pointer matters: with two base classes, the QAccessibleTextInterface
    // part does not sit at the same address as this object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TLogViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TLogViewAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) return View()->Text();
    return QAccessibleWidget::text(kind);
}

void TLogViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const TLogView* view = View();
    // Any index but 0, or no selection, leaves both offsets at 0; otherwise caret and anchor are
    // ordered with Position's comparison, so a selection made backwards still reports start before
    // end.
    if (selectionIndex != 0 || !view->HasSelection()) return;
    *startOffset = view->OffsetOf(std::min(view->Caret(), view->Anchor()));
    *endOffset = view->OffsetOf(std::max(view->Caret(), view->Anchor()));
}

int TLogViewAccessible::selectionCount() const { return View()->HasSelection() ? 1 : 0; }

// The log holds one selection at most: adding one replaces it.
void TLogViewAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TLogViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    TLogView* view = View();
    // Selecting from the caret to itself keeps the caret where it is and drops the selection.
    view->Select(view->Caret(), view->Caret());
}

void TLogViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    TLogView* view = View();
    // PositionOf clamps out-of-range offsets, and an endOffset before startOffset leaves the caret
    // before the anchor, a selection made backwards.
    view->Select(view->PositionOf(startOffset), view->PositionOf(endOffset));
}

int TLogViewAccessible::cursorPosition() const { return View()->OffsetOf(View()->Caret()); }

void TLogViewAccessible::setCursorPosition(int position) {
    const TLogView::Position at = View()->PositionOf(position);
    View()->Select(at, at);
}

QString TLogViewAccessible::text(int startOffset, int endOffset) const {
    const TLogView* view = View();
    return view->TextBetween(view->PositionOf(startOffset), view->PositionOf(endOffset));
}

int TLogViewAccessible::characterCount() const { return View()->CharacterCount(); }

QRect TLogViewAccessible::characterRect(int offset) const {
    const TLogView* view = View();
    const QRect rect = view->CharacterRect(view->PositionOf(offset));
    // An empty rectangle means the character is off screen, and it is reported as a null rectangle
    // rather than mapped.
    if (rect.isEmpty()) return {};
    return QRect(view->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int TLogViewAccessible::offsetAtPoint(const QPoint& point) const {
    const TLogView* view = View();
    const QPoint local = view->viewport()->mapFromGlobal(point);
    // Points outside the viewport give -1, meaning no character.
    if (!view->viewport()->rect().contains(local)) return -1;
    return view->OffsetOf(view->PositionAt(local));
}

void TLogViewAccessible::scrollToSubstring(int startIndex, int) {
    // Only the start is used: its row is scrolled into view.
    View()->EnsureVisible(View()->PositionOf(startIndex));
}

// Plain text: the whole log has the same attributes, none.
QString TLogViewAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QAccessibleInterface* CreateLogViewAccessible(const QString& className, QObject* object) {
    // The exact class name is compared first, so a subclass of TLogView, whose name differs, gets
    // no interface from here.
    if (className != QLatin1String(TLogView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<TLogView*>(object);
    return view != nullptr ? new TLogViewAccessible(view) : nullptr;
}

}  // namespace unitbatch
