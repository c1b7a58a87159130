/*
 * A read-only, selectable log view that keeps all lines in one QString, with a start offset per
 * line, and lays out only the lines on screen, each with a QTextLayout wrapped to the view width.
 * The vertical scroll bar counts whole log lines: its value is the top line shown, except at the
 * maximum, where lines are laid out upward from the bottom. Caret and anchor are line and column
 * positions kept inside the text by Clamped. Keys, mouse drags and double-clicks move them through
 * MoveCaret, which scrolls to the caret, repaints and informs assistive tools. Accessibility
 * offsets count a line feed between lines, which text_ does not hold.
 */
#include "log_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <memory>

#include "log_view_accessible.h"
#include "unit_text.h"

namespace unitbatch {
namespace {

// Gap in pixels between the viewport edges and the text.
constexpr int kMargin = 2;
// Interval of the timer that scrolls one line per tick while a drag is outside the view.
constexpr int kAutoScrollMs = 50;

// A menu entry with Qt's own wording and the key that does the same.
QString MenuText(const char* qtText, QKeySequence::StandardKey key) {
    // Qt's own context and source text let the installed Qt translation supply the word; the
    // shortcut follows a tab, e.g. "&Copy\tCtrl+C" where Copy is Ctrl+C.
    return QCoreApplication::translate("QWidgetTextControl", qtText) + QLatin1Char('\t') +
           QKeySequence(key).toString(QKeySequence::NativeText);
}

// Letters, digits and underscore make up a word for double-click selection.
bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

}  // namespace

TLogView::TLogView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    // The accessibility factory is installed once per process, by the first view made.
    static const bool accessible = [] {
        QAccessible::installFactory(&CreateLogViewAccessible);
        return true;
    }();
    (void)accessible;
}

void TLogView::AppendLines(const QStringList& lines) {
    for (const QString& line : lines) {
        // Each start is an offset in text_, which holds no line feeds; lines are joined with them
        // only when text is read out.
        starts_.push_back(text_.size());
        text_.append(line);
    }
    ShowAppended();
}

// Does not scroll, repaint or announce; ShowAppended must follow for the new lines to appear.
void TLogView::AppendUnitTextLine(std::string_view bytes) {
    starts_.push_back(text_.size());
    const qsizetype needed = text_.size() + static_cast<qsizetype>(bytes.size());
    // Capacity at least doubles, so a long run of appends does not reallocate each time; e.g.
    // capacity 100 with 120 needed reserves 200.
    if (needed > text_.capacity()) text_.reserve(std::max(needed, 2 * text_.capacity()));
    AppendUnitText(text_, bytes);
}

void TLogView::ShowAppended() {
    QScrollBar* bar = verticalScrollBar();
    // Measured before the range grows: a view at the bottom stays there, one scrolled up keeps its
    // place.
    const bool followEnd = bar->value() == bar->maximum();
    UpdateScrollRange();
    // While caretAtEnd_ holds, the caret follows new lines.
    if (caretAtEnd_) caret_ = anchor_ = End();
    if (followEnd) bar->setValue(bar->maximum());
    viewport()->update();
    AnnounceAppendedLines();
}

void TLogView::ReplaceLine(int index, const QString& text) {
    const QString old = Line(index).toString();
    const auto at = static_cast<size_t>(index);
    text_.replace(starts_[at], old.size(), text);
    // Later starts shift by the length change; e.g. a 5-character line replaced by 8 characters
    // adds 3 to each later start.
    const qsizetype shift = text.size() - old.size();
    for (size_t i = at + 1; i < starts_.size(); ++i) starts_[i] += shift;
    if (caretAtEnd_) {
        caret_ = anchor_ = End();
    } else {
        // Otherwise the caret stays, clamped in case the line got shorter.
        caret_ = Clamped(caret_);
        anchor_ = Clamped(anchor_);
    }
    viewport()->update();
    // Only lines already announced are reported as changed; later ones are still to be announced
    // as inserted.
    if (index < announcedLines_ && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, OffsetOf(Position{index, 0}), old, text);
        QAccessible::updateAccessibility(&event);
    }
}

void TLogView::Clear() {
    // Read before clearing, so the removal can report what was removed.
    const QString removed = Text();
    text_.clear();
    starts_.clear();
    caret_ = anchor_ = Position{};
    caretAtEnd_ = true;
    dragging_ = false;
    autoScroll_.stop();
    announcedLines_ = 0;
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (!removed.isEmpty() && QAccessible::isActive()) {
        QAccessibleTextRemoveEvent event(this, 0, removed);
        QAccessible::updateAccessibility(&event);
    }
}

void TLogView::AnnounceAppendedLines() {
    const int from = announcedLines_;
    announcedLines_ = LineCount();
    if (from == LineCount() || !QAccessible::isActive()) return;
    // Each line but the very first comes after a line feed.
    const Position start = from == 0 ? Position{} : Position{from - 1, int(Line(from - 1).size())};
    // Starting at the end of the last announced line puts its line feed at the head of the
    // inserted text; e.g. with "ab" announced and "cd" new, "\ncd" is inserted at offset 2.
    QAccessibleTextInsertEvent inserted(this, OffsetOf(start), TextBetween(start, End()));
    QAccessible::updateAccessibility(&inserted);
}

QStringView TLogView::Line(int index) const {
    const auto i = static_cast<size_t>(index);
    // The last line runs to the end of text_; any other ends where the next begins.
    const qsizetype end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    return QStringView(text_).mid(starts_[i], end - starts_[i]);
}

QStringList TLogView::Lines() const {
    QStringList lines;
    for (int i = 0; i < LineCount(); ++i) lines.append(Line(i).toString());
    return lines;
}

QString TLogView::Text() const { return Lines().join(QLatin1Char('\n')); }

QString TLogView::SelectedText() const {
    return TextBetween(std::min(caret_, anchor_), std::max(caret_, anchor_));
}

QString TLogView::TextBetween(Position first, Position last) const {
    // An empty log or an empty or reversed range gives an empty string.
    if (LineCount() == 0 || !(first < last)) return {};
    if (first.line == last.line) {
        return Line(first.line).mid(first.column, last.column - first.column).toString();
    }
    QString text = Line(first.line).mid(first.column).toString();
    for (int i = first.line + 1; i < last.line; ++i) {
        text += QLatin1Char('\n');
        text += Line(i);
    }
    text += QLatin1Char('\n');
    text += Line(last.line).left(last.column);
    return text;
}

void TLogView::SelectAll() { Select(Position{}, End()); }

void TLogView::Select(Position anchor, Position caret) {
    const Position oldAnchor = anchor_;
    anchor_ = Clamped(anchor);
    const Position oldCaret = caret_;
    MoveCaret(Clamped(caret), true);
    if (caret_ == oldCaret) AnnounceCaret(oldCaret, oldAnchor);  // the anchor alone moved
}

int TLogView::CharacterCount() const {
    // Counts one line feed between each pair of lines, e.g. lines "ab" and "cd" give 4 + 1 = 5.
    return LineCount() == 0 ? 0 : int(text_.size()) + LineCount() - 1;
}

int TLogView::OffsetOf(Position position) const {
    if (LineCount() == 0) return 0;
    const Position at = Clamped(position);
    // Adding the line index counts one line feed before each line; e.g. {1, 1} in "ab", "cd" is 2
    // + 1 + 1 = 4.
    return int(starts_[static_cast<size_t>(at.line)]) + at.line + at.column;
}

TLogView::Position TLogView::PositionOf(int offset) const {
    if (LineCount() == 0) return {};
    // The last line that starts at or before `offset`.
    int low = 0;
    int high = LineCount() - 1;
    while (low < high) {
        // Rounding the middle up keeps the loop finite when low and high differ by one.
        const int middle = low + (high - low + 1) / 2;
        if (int(starts_[static_cast<size_t>(middle)]) + middle <= offset) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // An offset on a line feed lands just past the end of the line before; e.g. offset 2 in
    // "ab\ncd" gives {0, 2}.
    return Clamped({low, offset - int(starts_[static_cast<size_t>(low)]) - low});
}

// Gives an empty rect when the position's line is not on screen.
QRect TLogView::CharacterRect(Position position) const {
    const Position at = Clamped(position);
    QRect rect;
    ForEachShownLine([&](int index, const QTextLayout& layout, int top) {
        if (index != at.line) return true;
        const QTextLine row = layout.lineForTextPosition(at.column);
        const qreal left = row.cursorToX(at.column);
        // At the end of a line the rect is one pixel wide, as no next character is there.
        const qreal right = at.column < Line(index).size() ? row.cursorToX(at.column + 1) : left;
        rect = QRect(kMargin + qRound(left), top + qRound(row.y()),
                     std::max(1, qRound(right - left)), fontMetrics().lineSpacing());
        return false;
    });
    return rect.intersected(viewport()->rect());
}

void TLogView::CopySelection() const {
    if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

// The caller owns the menu returned; contextMenuEvent deletes it after exec.
QMenu* TLogView::CreateContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copy = menu->addAction(MenuText("&Copy", QKeySequence::Copy));
    copy->setEnabled(HasSelection());
    connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
    QAction* all = menu->addAction(MenuText("Select All", QKeySequence::SelectAll));
    all->setEnabled(LineCount() > 0);
    connect(all, &QAction::triggered, this, &TLogView::SelectAll);
    return menu;
}

int TLogView::LinesPerPage() const {
    const int lineHeight = fontMetrics().lineSpacing();
    // At least one line, even when the view is shorter than a line.
    return std::max(1, (viewport()->height() - 2 * kMargin) / std::max(1, lineHeight));
}

// One scroll step is one log line, as the multi-line edits of the window
// scroll; the last page is the end of the log.
void TLogView::UpdateScrollRange() {
    const int page = LinesPerPage();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(page);
    // The maximum leaves a page of lines from the top one, e.g. 100 lines and a 20-line page give
    // 0 to 80.
    bar->setRange(0, std::max(0, LineCount() - page));
}

// Returns the line's height as whole rows of the font's line spacing, wrapped to the viewport
// width less the margins.
int TLogView::LayOutLine(QTextLayout& layout, int index) const {
    layout.setText(Line(index).toString());
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(kTabStopChars * fontMetrics().averageCharWidth());
    layout.setTextOption(option);
    const int width = viewport()->width() - 2 * kMargin;
    const int lineHeight = fontMetrics().lineSpacing();
    int height = 0;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(width);
        row.setPosition(QPointF(0, height));
        height += lineHeight;
    }
    layout.endLayout();
    return height;
}

// Visits the lines on screen, downward from the scroll value, or upward from the last line when
// scrolled to the maximum; visit returns false to stop early.
void TLogView::ForEachShownLine(const ShownLineVisitor& visit) const {
    const int count = LineCount();
    const int height = viewport()->height() - kMargin;
    const QScrollBar* bar = verticalScrollBar();
    QTextLayout layout;
    if (bar->maximum() > 0 && bar->value() == bar->maximum()) {
        // At the end: the last line sits in the bottom row, wrapped lines and
        // all. Rows keep the places they have when the log is shown from its
        // top, so that the top row is a whole one.
        const int lineHeight = fontMetrics().lineSpacing();
        // Snaps the bottom to a row boundary counted from the top margin; e.g. a viewport 102 high
        // with spacing 15 gives 100 - 98 % 15 = 92, so rows start at 77, 62, down to 2.
        int bottom = height - (height - kMargin) % std::max(1, lineHeight);
        for (int i = count - 1; i >= 0 && bottom > kMargin; --i) {
            bottom -= LayOutLine(layout, i);
            if (!visit(i, layout, bottom)) return;
        }
        return;
    }
    int top = kMargin;
    // Lines are visited while they start above the bottom margin; the last may be cut off.
    for (int i = bar->value(); i < count && top < height; ++i) {
        const int used = LayOutLine(layout, i);
        if (!visit(i, layout, top)) return;
        top += used;
    }
}

void TLogView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const Position first = std::min(caret_, anchor_);
    const Position last = std::max(caret_, anchor_);
    // Without focus the selection takes the inactive colours and no caret is drawn.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextLayout::FormatRange selection;
    selection.format.setBackground(palette().brush(group, QPalette::Highlight));
    selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
    const bool showCaret = hasFocus();

    ForEachShownLine([&](int index, const QTextLayout& layout, int top) {
        const QPointF origin(kMargin, top);
        QList<QTextLayout::FormatRange> selections;
        // Within the selection a line is highlighted from the first column on its first line, to
        // the last column on its last, and whole between.
        if (first != last && index >= first.line && index <= last.line) {
            selection.start = index == first.line ? first.column : 0;
            const int end = index == last.line ? last.column : int(Line(index).size());
            selection.length = end - selection.start;
            if (selection.length > 0) selections.append(selection);
        }
        layout.draw(&painter, origin, selections);
        if (showCaret && index == caret_.line) {
            layout.drawCursor(&painter, origin, caret_.column, 1);
        }
        return true;
    });
}

void TLogView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes the page size and so the scroll maximum.
    UpdateScrollRange();
}

// Scroll values are line indices, not pixels, so scrolling only repaints from the new top line.
void TLogView::scrollContentsBy(int, int) { viewport()->update(); }

TLogView::Position TLogView::End() const {
    if (LineCount() == 0) return {};
    return {LineCount() - 1, static_cast<int>(Line(LineCount() - 1).size())};
}

// The column may equal the line length, the place after its last character; an empty log yields
// {0, 0}.
TLogView::Position TLogView::Clamped(Position position) const {
    if (LineCount() == 0) return {};
    position.line = std::clamp(position.line, 0, LineCount() - 1);
    position.column = std::clamp(position.column, 0, static_cast<int>(Line(position.line).size()));
    return position;
}

// Takes the shown row nearest the point vertically, zero inside it, so a click in a margin still
// lands on the closest row; the column comes from x within that row.
TLogView::Position TLogView::PositionAt(QPoint point) const {
    const int lineHeight = fontMetrics().lineSpacing();
    Position nearest;
    int nearestDistance = INT_MAX;
    ForEachShownLine([&](int index, const QTextLayout& layout, int top) {
        for (int r = 0; r < layout.lineCount(); ++r) {
            const QTextLine row = layout.lineAt(r);
            const int rowTop = top + qRound(row.y());
            const int distance = point.y() < rowTop ? rowTop - point.y()
                                 : point.y() >= rowTop + lineHeight
                                     ? point.y() - rowTop - lineHeight + 1
                                     : 0;
            // The strict comparison keeps the upper row on a tie.
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = {index, row.xToCursor(point.x() - kMargin)};
            }
        }
        return true;
    });
    return nearest;
}

TLogView::Position TLogView::NextRow(int direction) const {
    QTextLayout layout;
    LayOutLine(layout, caret_.line);
    const QTextLine row = layout.lineForTextPosition(caret_.column);
    const qreal x = row.cursorToX(caret_.column);
    // Keeps the caret's x while moving one wrapped row, crossing into the neighbouring line's last
    // or first row; at the log's first or last line the caret stays.
    const int target = row.lineNumber() + direction;
    if (target >= 0 && target < layout.lineCount()) {
        return {caret_.line, layout.lineAt(target).xToCursor(x)};
    }
    const int line = caret_.line + direction;
    if (line < 0 || line >= LineCount()) return caret_;
    LayOutLine(layout, line);
    const QTextLine next = layout.lineAt(direction > 0 ? 0 : layout.lineCount() - 1);
    return {line, next.xToCursor(x)};
}

TLogView::Position TLogView::Stepped(Step step) const {
    const QStringView line = Line(caret_.line);
    const int column = caret_.column;
    switch (step) {
        case Step::NextChar: {
            if (column >= line.size()) return Clamped({caret_.line + 1, 0});
            // A surrogate pair is stepped over whole, so the caret never sits between its halves.
            const bool pair = column + 1 < line.size() && line[column].isHighSurrogate() &&
                              line[column + 1].isLowSurrogate();
            return {caret_.line, column + (pair ? 2 : 1)};
        }
        case Step::PreviousChar: {
            if (column == 0) {
                // At a line's start the step goes to the end of the line before, INT_MAX being
                // clamped to its length; the log's start stays put.
                return caret_.line == 0 ? caret_ : Clamped({caret_.line - 1, INT_MAX});
            }
            const bool pair = column >= 2 && line[column - 1].isLowSurrogate() &&
                              line[column - 2].isHighSurrogate();
            return {caret_.line, column - (pair ? 2 : 1)};
        }
        case Step::RowBelow:
            return NextRow(1);
        case Step::RowAbove:
            return NextRow(-1);
        case Step::RowStart:
        case Step::RowEnd: {
            QTextLayout layout;
            LayOutLine(layout, caret_.line);
            const QTextLine row = layout.lineForTextPosition(column);
            if (step == Step::RowStart) return {caret_.line, row.textStart()};
            int end = row.textStart() + row.textLength();
            // A wrapped row ends before the blank it was broken at.
            if (row.lineNumber() + 1 < layout.lineCount() && end > row.textStart()) --end;
            return {caret_.line, end};
        }
        case Step::LogStart:
            return {};
        case Step::LogEnd:
            return End();
    }
    return caret_;
}

void TLogView::MoveCaret(Position to, bool extendSelection) {
    const Position oldCaret = caret_;
    const Position oldAnchor = anchor_;
    caret_ = to;
    if (!extendSelection) anchor_ = to;
    // Set only when the caret lands at the log's end with nothing selected.
    caretAtEnd_ = caret_ == anchor_ && caret_ == End();
    EnsureVisible(caret_);
    viewport()->update();
    AnnounceCaret(oldCaret, oldAnchor);
}

void TLogView::AnnounceCaret(Position oldCaret, Position oldAnchor) {
    if (!QAccessible::isActive()) return;
    if (caret_ != oldCaret) {
        QAccessibleTextCursorEvent moved(this, OffsetOf(caret_));
        QAccessible::updateAccessibility(&moved);
    }
    const bool hadSelection = oldCaret != oldAnchor;
    // Reported when a selection existed before or exists now and either end moved, so a collapsing
    // one is reported too.
    if ((hadSelection || HasSelection()) && (caret_ != oldCaret || anchor_ != oldAnchor)) {
        QAccessibleTextSelectionEvent selected(this, OffsetOf(std::min(caret_, anchor_)),
                                               OffsetOf(std::max(caret_, anchor_)));
        QAccessible::updateAccessibility(&selected);
    }
}

void TLogView::EnsureVisible(Position position) {
    if (LineCount() == 0) return;
    const Position at = Clamped(position);
    const int lineHeight = fontMetrics().lineSpacing();
    int firstShown = INT_MAX;
    bool visible = false;
    ForEachShownLine([&](int index, const QTextLayout& layout, int top) {
        firstShown = std::min(firstShown, index);
        if (index == at.line) {
            const int rowTop = top + qRound(layout.lineForTextPosition(at.column).y());
            // Visible means the caret's whole row lies inside the viewport.
            visible = rowTop >= 0 && rowTop + lineHeight <= viewport()->height();
        }
        return true;
    });
    if (visible) return;

    QScrollBar* bar = verticalScrollBar();
    // A line at or above the first shown becomes the top line.
    if (at.line <= firstShown) {
        bar->setValue(at.line);
        return;
    }
    // Below the view: the first line shown is the one that lets the row of
    // `at` end at the bottom.
    QTextLayout layout;
    LayOutLine(layout, at.line);
    // Counts from the top margin to the end of the caret's row, then adds earlier lines while they
    // fit.
    int used = kMargin + qRound(layout.lineForTextPosition(at.column).y()) + lineHeight;
    int top = at.line;
    while (top > 0) {
        const int height = LayOutLine(layout, top - 1);
        if (used + height > viewport()->height() - kMargin) break;
        used += height;
        --top;
    }
    // Capped at the maximum, where ForEachShownLine aligns to the bottom.
    bar->setValue(std::min(top, bar->maximum()));
}

bool TLogView::MoveCaretByKey(QKeyEvent* event) {
    // Each entry pairs a move key with its selecting twin, which extends the selection from the
    // anchor.
    static const struct {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        Step step;
    } kSteps[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Step::NextChar},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Step::PreviousChar},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Step::RowBelow},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Step::RowAbove},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Step::RowStart},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Step::RowEnd},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Step::LogStart},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Step::LogEnd},
    };
    // On an empty log no key is taken, so keyPressEvent hands them to the base class.
    if (LineCount() == 0) return false;
    for (const auto& s : kSteps) {
        const bool select = event->matches(s.select);
        if (select || event->matches(s.move)) {
            MoveCaret(Stepped(s.step), select);
            return true;
        }
    }
    // A page key scrolls a page and takes the caret along.
    const bool pageDown = event->matches(QKeySequence::MoveToNextPage) ||
                          event->matches(QKeySequence::SelectNextPage);
    const bool pageUp = event->matches(QKeySequence::MoveToPreviousPage) ||
                        event->matches(QKeySequence::SelectPreviousPage);
    if (!pageDown && !pageUp) return false;
    // Scroll bar and caret both move by a page of log lines; the caret keeps its column, clamped
    // to the new line.
    const int page = (pageDown ? 1 : -1) * LinesPerPage();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + page);
    MoveCaret(Clamped({caret_.line + page, caret_.column}),
              event->matches(QKeySequence::SelectNextPage) ||
                  event->matches(QKeySequence::SelectPreviousPage));
    return true;
}

void TLogView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (!MoveCaretByKey(event)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Only keys handled here are accepted; the rest returned after the base class.
    event->accept();
}

void TLogView::SelectWordAt(Position at) {
    const QStringView line = Line(at.line);
    int start = at.column;
    // A point just past a word takes that word; e.g. a double-click after "run_1" at the line's
    // end selects all of it.
    if (start >= line.size() || !IsWordCharacter(line[start])) {
        if (start > 0 && IsWordCharacter(line[start - 1])) {
            --start;
        } else {
            // Not in a word: the one character there.
            anchor_ = at;
            MoveCaret(Clamped({at.line, at.column + 1}), true);
            return;
        }
    }
    int end = start;
    while (start > 0 && IsWordCharacter(line[start - 1])) --start;
    while (end < line.size() && IsWordCharacter(line[end])) ++end;
    // The anchor is set directly so MoveCaret extends from it to the word's end.
    anchor_ = {at.line, start};
    MoveCaret({at.line, end}, true);
}

void TLogView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || LineCount() == 0) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    // Shift extends from the old anchor instead of starting a new selection.
    MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TLogView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    DragTo(event->position().toPoint());
}

void TLogView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    autoScroll_.stop();
}

void TLogView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || LineCount() == 0) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    SelectWordAt(PositionAt(event->position().toPoint()));
}

// Dragging above or below the view scrolls it one line at a time.
void TLogView::DragTo(QPoint point) {
    dragPoint_ = point;
    // The timer runs only while the pointer is outside; each tick scrolls one line and repeats the
    // drag at the last point.
    const bool outside = point.y() < 0 || point.y() >= viewport()->height();
    if (!outside) {
        autoScroll_.stop();
    } else if (!autoScroll_.isActive()) {
        autoScroll_.start(kAutoScrollMs, this);
    }
    MoveCaret(PositionAt(point), true);
}

void TLogView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // A point above the view scrolls up, one below scrolls down.
    bar->setValue(bar->value() + (dragPoint_.y() < 0 ? -1 : 1));
    DragTo(dragPoint_);
}

// Repainting on focus change shows or hides the caret and switches the selection colours.
void TLogView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TLogView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TLogView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is deleted once exec returns.
    const std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

}  // namespace unitbatch
