/*
 * Two event filters that change keys before the watched control sees them. RadioGroupArrows
 * resends an arrow that crosses a radio group as the arrow along it. CtrlTabTypesTab turns
 * Ctrl+Tab into a typed tab in a plain-text edit. Each filter is the child of a watched control,
 * so Qt deletes it with that control.
 */
#include "key_routing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <optional>

namespace unitbatch {
namespace {

// The arrow key that moves along a group laid out as `layout` for `key`, an
// arrow across it; none for any other key.
std::optional<Qt::Key> ArrowAlongGroup(int key, RadioGroupArrows::Layout layout) {
    if (layout == RadioGroupArrows::Layout::Row) {
        if (key == Qt::Key_Up) return Qt::Key_Left;
        if (key == Qt::Key_Down) return Qt::Key_Right;
    } else {
        if (key == Qt::Key_Left) return Qt::Key_Up;
        if (key == Qt::Key_Right) return Qt::Key_Down;
    }
    return std::nullopt;
}

}  // namespace

RadioGroupArrows::RadioGroupArrows(Layout layout, std::initializer_list<QRadioButton*> buttons)
    : QObject(*buttons.begin()), layout_(layout) {
    for (QRadioButton* button : buttons) button->installEventFilter(this);
}

bool RadioGroupArrows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<Qt::Key> along = ArrowAlongGroup(key->key(), layout_)) {
            // The modifiers are kept. The resent key runs through this filter again, but it
            // already lies along the group, so ArrowAlongGroup returns none and it passes on
            // without a loop.
            QKeyEvent moved(QEvent::KeyPress, *along, key->modifiers());
            QCoreApplication::sendEvent(watched, &moved);
            // Returning true drops the original crossing arrow.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

CtrlTabTypesTab::CtrlTabTypesTab(QPlainTextEdit* edit) : QObject(edit), edit_(edit) {
    edit->installEventFilter(this);
}

bool CtrlTabTypesTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Control alone matches, so Ctrl+Shift+Tab is left to the edit.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            edit_->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace unitbatch
