#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QStringList>
#include <compare>
#include <functional>
#include <string_view>
#include <vector>

class QMenu;
class QTextLayout;

namespace unitbatch {

// The read-only conversion log: lines are appended, or all cleared; long lines are
// wrapped at the view's width, and only the lines on screen are laid out, so
// that a log of a hundred thousand lines costs no more than keeping the list.
// While the view shows the end of the log it follows newly appended lines.
//
// Like a read-only multi-line edit it has a caret and a selection: the mouse
// (drag, double-click for a word, Shift+click), the cursor keys with Shift and
// Ctrl+A select; Ctrl+C, Ctrl+Insert and the context menu copy the selection.
// Tab stops lie every 8 average character widths. Screen readers see it as
// read-only multi-line text (TLogViewAccessible), told of appended lines and
// of caret and selection moves.
//
// Kept for speed, against a read-only QPlainTextEdit fed in the same batches
// (bench/window/window_bench.cpp, 100,000 units, offscreen, processor time):
// a run with its log shown took 117-180 ms against 396-593 ms (six runs each,
// two sessions); the first frame of the whole log of 100,001 lines took
// 1.6-3.0 ms against 29-48 ms, 10 million instructions against 141 million;
// taking the lines, 153 million instructions against 1,488 million.
class TLogView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    // A place between two characters: the log line and the character offset
    // in it.
    struct Position {
        int line = 0;
        int column = 0;
        auto operator<=>(const Position&) const = default;
    };

    static constexpr int kTabStopChars = 8;

    explicit TLogView(QWidget* parent = nullptr);

    void AppendLines(const QStringList& lines);
    // Appends one line of bytes shown as unit text (see DecodeUnitText). The
    // view catches up with such lines at the next ShowAppended().
    void AppendUnitTextLine(std::string_view bytes);
    void ShowAppended();
    // Puts `text` in the place of log line `index`.
    void ReplaceLine(int index, const QString& text);
    // Removes every line, for the log of a new run.
    void Clear();

    int LineCount() const { return static_cast<int>(starts_.size()); }
    QStringView Line(int index) const;
    QStringList Lines() const;
    // The whole log, lines joined by line feeds.
    QString Text() const;

    Position Caret() const { return caret_; }
    Position Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    // The selected text, lines joined by line feeds.
    QString SelectedText() const;
    void SelectAll();
    // Selects from `anchor` to `caret` (nothing when they are the same) and
    // scrolls the caret into view.
    void Select(Position anchor, Position caret);

    // Places as offsets into Text(), where a line feed stands between lines.
    int CharacterCount() const;
    int OffsetOf(Position position) const;
    // The place at `offset`, which is clamped to the log.
    Position PositionOf(int offset) const;
    // Text() from `first` up to `last`.
    QString TextBetween(Position first, Position last) const;
    // The place nearest to a point of the viewport.
    Position PositionAt(QPoint point) const;
    // Where the character at `position` is drawn in the viewport; empty when
    // it is not on screen.
    QRect CharacterRect(Position position) const;
    // Scrolls so that the row of `position` is on screen.
    void EnsureVisible(Position position);
    void CopySelection() const;
    // The menu the right mouse button opens: copy and select all. The caller
    // owns it.
    QMenu* CreateContextMenu();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Called with each log line on screen, laid out, and the top of its
    // first row in viewport coordinates; returning false stops the walk.
    using ShownLineVisitor = std::function<bool(int index, const QTextLayout& layout, int top)>;

    void UpdateScrollRange();
    int LinesPerPage() const;
    // Lays out log line `index` at the view's width; returns its height.
    int LayOutLine(QTextLayout& layout, int index) const;
    void ForEachShownLine(const ShownLineVisitor& visit) const;

    Position End() const;
    Position Clamped(Position position) const;
    // The place one screen row above (-1) or below (+1) the caret, at the
    // caret's x.
    Position NextRow(int direction) const;
    // Where a cursor key takes the caret.
    enum class Step {
        NextChar,
        PreviousChar,
        RowBelow,
        RowAbove,
        RowStart,
        RowEnd,
        LogStart,
        LogEnd
    };
    Position Stepped(Step step) const;
    void SelectWordAt(Position at);
    // Moves the caret; the anchor moves along unless the selection extends.
    void MoveCaret(Position to, bool extendSelection);
    // Tells assistive technology where the caret and the selection are now,
    // when they are not where they were.
    void AnnounceCaret(Position oldCaret, Position oldAnchor);
    // Tells assistive technology of the lines appended since the last time.
    void AnnounceAppendedLines();
    // Handles the keys that move the caret; false for any other key.
    bool MoveCaretByKey(QKeyEvent* event);
    void DragTo(QPoint point);

    // All lines back to back in one buffer, and where each one starts: a
    // line costs no allocation of its own.
    QString text_;
    std::vector<qsizetype> starts_;

    Position caret_;
    Position anchor_;
    // A caret at the end of the log with nothing selected stays at the end
    // as lines are appended.
    bool caretAtEnd_ = true;
    bool dragging_ = false;
    QPoint dragPoint_;
    QBasicTimer autoScroll_;
    // Lines that assistive technology has been told of.
    int announcedLines_ = 0;
};

}  // namespace unitbatch
