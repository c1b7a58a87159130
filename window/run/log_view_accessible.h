#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

namespace unitbatch {

class TLogView;

// What a screen reader sees of the log: read-only multi-line text, its
// name from the label that names the log (its buddy), with the text, the
// caret and the selection as character offsets in the log's lines joined by
// line feeds. The caret and the selection can be set through it; nothing can
// be typed.
class TLogViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TLogViewAccessible(TLogView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // QAccessibleTextInterface.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    TLogView* View() const;
};

// The accessibility factory that gives each TLogView its interface.
QAccessibleInterface* CreateLogViewAccessible(const QString& className, QObject* object);

}  // namespace unitbatch
