/*
 * Tests the log view widget: storing and replacing lines, following the end while scrolling,
 * drawing wrapped lines and tab stops, selection by keys and mouse, copying, and the accessibility
 * text interface. Each test builds its own view, drives it with QTest key and mouse events, then
 * checks the view's accessors or the viewport's pixels. The helpers share kMargin and the view's
 * font metrics to find screen points and pixel rows, which assumes the log is scrolled to its top.
 * Text offsets count the lines joined by single line feeds, with no trailing one.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "log_view.h"

using unitbatch::TLogView;

using ViewAction = std::function<void(TLogView&)>;
// Registers ViewAction as a metatype so QTest data columns can carry lambdas that act on a view,
// letting one test body run several interaction scripts.
Q_DECLARE_METATYPE(ViewAction)

namespace {

// Where the view starts drawing its text.
constexpr int kMargin = 2;

// Joined offsets: "alpha beta" is 0–9, the line feed 10, "gamma delta" 11–21, the line feed 22,
// "epsilon" 23–29, so the text has 30 characters.
const QString kThreeLines = "alpha beta\ngamma delta\nepsilon";

// The view is exposed before lines are appended, so layout, metrics and scrolling act on a real
// on-screen viewport when the lines arrive.
void ShowThreeLines(TLogView& view) {
    view.resize(300, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.AppendLines(kThreeLines.split('\n'));
}

// The point of the viewport after `prefix` on screen row `row` of a log
// shown from its top.
QPoint At(const TLogView& view, int row, const QString& prefix) {
    // x follows the prefix's advance and y is the middle of the row; with a line spacing of 16,
    // row 1 gives y = 2 + 16 + 8 = 26. Horizontal scrolling is not taken into account.
    const QFontMetrics metrics = view.fontMetrics();
    return QPoint(kMargin + metrics.horizontalAdvance(prefix),
                  kMargin + row * metrics.lineSpacing() + metrics.lineSpacing() / 2);
}

QStringList Numbered(int from, int count) {
    QStringList lines;
    for (int i = from; i < from + count; ++i) lines.append(QStringLiteral("line %1").arg(i));
    return lines;
}

// The rightmost text pixel in the viewport's pixel rows from `top` up to
// `bottom`, or -1 when there is none.
int RightmostText(TLogView& view, int top, int bottom) {
    // Every pixel that differs from the palette's Base colour counts as text, so a drawn caret
    // counts as well; callers clear focus or allow for it.
    const QImage image = view.viewport()->grab().toImage();
    const QRgb background = view.viewport()->palette().color(QPalette::Base).rgb();
    int rightmost = -1;
    // Rows are clamped to the image, so a range that starts above 0 or ends below the viewport is
    // safe to pass.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) rightmost = std::max(rightmost, x);
        }
    }
    return rightmost;
}

}  // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows its namesake
// fetches with QFETCH.
class LogViewTest : public QObject {
    Q_OBJECT

  private slots:
    void keepsEveryLineInOrder();
    void replacedLineKeepsTheOthersInPlace_data();
    void replacedLineKeepsTheOthersInPlace();
    void followsTheEndWhileShowingIt();
    void staysWhereTheUserScrolled();
    void endOfLogIsDrawnAtTheBottom();
    void tabStopsLieEveryEightAverageCharacters_data();
    void tabStopsLieEveryEightAverageCharacters();
    void keysSelectPartOfTheLog_data();
    void keysSelectPartOfTheLog();
    void mouseSelectsPartOfTheLog_data();
    void mouseSelectsPartOfTheLog();
    void dragPastTheBottomScrollsOn();
    void copyTakesTheSelection_data();
    void copyTakesTheSelection();
    void screenReaderReadsTheLog();
    void screenReaderMovesCaretAndSelection();
};

// An empty append adds no line, non-ASCII text comes back unchanged, and Text() has no trailing
// line feed.
void LogViewTest::keepsEveryLineInOrder() {
    TLogView view;
    view.AppendLines({"Файл создан :/tmp/_new_x.txt"});
    view.AppendLines(Numbered(0, 3));
    view.AppendLines({});
    QCOMPARE(view.Lines(),
             QStringList({"Файл создан :/tmp/_new_x.txt", "line 0", "line 1", "line 2"}));
    QCOMPARE(view.Text(), QString("Файл создан :/tmp/_new_x.txt\nline 0\nline 1\nline 2"));
}

void LogViewTest::replacedLineKeepsTheOthersInPlace_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // Each row replaces one of three lines with text longer, shorter or empty, so offsets after it
    // shift both ways.
    QTest::newRow("first, longer") << 0 << "Файл не создан :/tmp/_new_x.txt";
    QTest::newRow("first, shorter") << 0 << "x";
    QTest::newRow("middle, emptied") << 1 << "";
    QTest::newRow("last, longer") << 2 << "line 1 and more";
}

// The other lines keep their text, a screen reader's offsets follow the new
// length, and a caret at the end stays at the end.
void LogViewTest::replacedLineKeepsTheOthersInPlace() {
    QFETCH(int, index);
    QFETCH(QString, text);
    TLogView view;
    view.AppendLines({"Файл создан :/tmp/_new_x.txt", "line 0", "line 1"});
    QStringList expected = view.Lines();
    expected[index] = text;
    view.ReplaceLine(index, text);
    QCOMPARE(view.Lines(), expected);
    QCOMPARE(view.Text(), expected.join('\n'));
    QCOMPARE(view.CharacterCount(), int(expected.join('\n').size()));
    QCOMPARE(view.PositionOf(view.OffsetOf({2, 3})), (TLogView::Position{2, 3}));
    QCOMPARE(view.Caret(), (TLogView::Position{2, int(expected[2].size())}));
    // An append after a replacement goes after the last line and leaves the replaced text as it
    // is.
    view.AppendLines({"line 2"});
    QCOMPARE(view.Lines(), expected + QStringList{"line 2"});
}

void LogViewTest::followsTheEndWhileShowingIt() {
    TLogView view;
    view.resize(300, 120);
    view.show();
    // The view is at its end when lines arrive, so the scroll bar follows them to its maximum.
    view.AppendLines(Numbered(0, 100));
    QScrollBar* bar = view.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    view.AppendLines(Numbered(100, 100));
    QCOMPARE(bar->value(), bar->maximum());
    // The scroll range counts log lines: with 200 lines and a page step of 6 lines, the maximum is
    // 194.
    QCOMPARE(bar->maximum(), 200 - bar->pageStep());
}

void LogViewTest::staysWhereTheUserScrolled() {
    TLogView view;
    view.resize(300, 120);
    view.show();
    view.AppendLines(Numbered(0, 100));
    // Ctrl+Home leaves the end, so later appends must not move the scroll position until Ctrl+End
    // returns to it.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QScrollBar* bar = view.verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    view.AppendLines(Numbered(100, 100));
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
}

void LogViewTest::endOfLogIsDrawnAtTheBottom() {
    TLogView view;
    view.resize(300, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // For example, a viewport 146 high with a line spacing of 16 holds (142 / 16) = 8 whole rows,
    // so the bottom row starts at 2 + 7 × 16 = 114.
    const int lineHeight = view.fontMetrics().lineSpacing();
    const int height = view.viewport()->height();
    // Rows lie where they lie for a log shown from its top; the last whole
    // one is the bottom row.
    const int bottomRowTop = kMargin + ((height - 2 * kMargin) / lineHeight - 1) * lineHeight;
    // Long lines that wrap, then one short line: counting one screen line per
    // log line would push the short last line below the viewport and leave a
    // wrapped long line in the bottom row.
    QStringList lines;
    // Each line is 60 'w's plus " end", wide enough to wrap in a 300-pixel view.
    for (int i = 0; i < 50; ++i) lines.append(QString(60, QLatin1Char('w')) + " end");
    lines.append("x");
    view.AppendLines(lines);
    view.clearFocus();  // no caret
    // Under 20 pixels wide means only the short "x" line is drawn in the bottom row, not a piece
    // of a wrapped long line.
    const int rightmost = RightmostText(view, bottomRowTop, bottomRowTop + lineHeight);
    QVERIFY2(rightmost >= 0 && rightmost < 20, qPrintable(QString::number(rightmost)));
    QCOMPARE(RightmostText(view, bottomRowTop + lineHeight, height), -1);
    // The top row is a whole one: the text above it is scrolled away whole.
    QCOMPARE(RightmostText(view, 0, kMargin), -1);

    // A short log starts at the top and leaves the bottom empty.
    TLogView shortLog;
    shortLog.resize(300, 150);
    shortLog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shortLog));
    shortLog.AppendLines({"only line"});
    QCOMPARE(RightmostText(shortLog, kMargin + lineHeight, height), -1);
    // The first row holds "only line", so some pixel right of x = 0 differs from the background.
    QVERIFY(RightmostText(shortLog, 0, kMargin + lineHeight) > 0);
}

void LogViewTest::tabStopsLieEveryEightAverageCharacters_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("stops");
    QTest::newRow("one tab") << "\tx" << 1;
    QTest::newRow("text before the tab") << "abc\tx" << 1;
    QTest::newRow("two tabs") << "\t\tx" << 2;
    QTest::newRow("type line") << "type\t\t\t\tx" << 4;
}

void LogViewTest::tabStopsLieEveryEightAverageCharacters() {
    QFETCH(QString, line);
    QFETCH(int, stops);
    TLogView view;
    view.resize(600, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.AppendLines({line});
    // The x is the last thing drawn on the line (the caret may follow it
    // straight away).
    const QFontMetrics metrics = view.fontMetrics();
    // With an average character width of 7 and two stops, the 'x' starts at 2 + 112 and ends one
    // 'x' advance later. Text shorter than a stop ("abc", "type") still ends at the next stop.
    const int expectedRight =
        kMargin + stops * 8 * metrics.averageCharWidth() + metrics.horizontalAdvance('x');
    const int right = RightmostText(view, 0, view.viewport()->height());
    // Three pixels of slack allow for rounding and antialiasing at the glyph edge.
    QVERIFY2(std::abs(right - expectedRight) <= 3,
             qPrintable(QString("x ends at %1, expected %2").arg(right).arg(expectedRight)));
}

void LogViewTest::keysSelectPartOfTheLog_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("selected");
    // After Ctrl+Home, six Right presses skip "alpha " and put the caret before "beta".
    const QStringList toBeta = QStringList{"Ctrl+Home"} + QStringList(6, "Right");
    QTest::newRow("Shift+Right") << toBeta + QStringList(4, "Shift+Right") << "beta";
    QTest::newRow("Shift+End") << toBeta + QStringList{"Shift+End"} << "beta";
    QTest::newRow("Shift+Down") << toBeta + QStringList{"Shift+Down", "Shift+End"}
                                << "beta\ngamma delta";
    QTest::newRow("Shift+Left over a line break")
        << QStringList{"Ctrl+Home", "Down", "Shift+Left"} << "\n";
    QTest::newRow("Shift+Home") << QStringList{"Ctrl+Home", "Down", "End", "Shift+Home"}
                                << "gamma delta";
    QTest::newRow("Shift+Up") << QStringList{"Ctrl+End", "Shift+Up", "Shift+Home"}
                              << "gamma delta\nepsilon";
    QTest::newRow("Shift+Ctrl+End")
        << toBeta + QStringList{"Shift+Ctrl+End"} << "beta\ngamma delta\nepsilon";
    QTest::newRow("Shift+Ctrl+Home") << QStringList{"Ctrl+End", "Shift+Ctrl+Home"} << kThreeLines;
    QTest::newRow("Ctrl+A") << QStringList{"Ctrl+Home", "Ctrl+A"} << kThreeLines;
    QTest::newRow("a move without Shift drops it") << QStringList{"Ctrl+A", "Left"} << "";
}

void LogViewTest::keysSelectPartOfTheLog() {
    QFETCH(QStringList, keys);
    QFETCH(QString, selected);
    TLogView view;
    ShowThreeLines(view);
    // Each string is parsed as a key sequence, so "Shift+Ctrl+End" sends one key with both
    // modifiers.
    for (const QString& key : keys) QTest::keySequence(&view, QKeySequence(key));
    QCOMPARE(view.SelectedText(), selected);
    QCOMPARE(view.HasSelection(), !selected.isEmpty());
}

void LogViewTest::mouseSelectsPartOfTheLog_data() {
    QTest::addColumn<ViewAction>("select");
    QTest::addColumn<QString>("selected");
    // Dragging from just after "alpha " to just after "gamma" selects "beta\ngamma"; the drag-up
    // row checks that the order of anchor and caret does not change the selection.
    QTest::newRow("drag down") << ViewAction([](TLogView& v) {
        QTest::mousePress(v.viewport(), Qt::LeftButton, {}, At(v, 0, "alpha "));
        QTest::mouseMove(v.viewport(), At(v, 1, "gamma"));
        QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, At(v, 1, "gamma"));
    }) << "beta\ngamma";
    QTest::newRow("drag up") << ViewAction([](TLogView& v) {
        QTest::mousePress(v.viewport(), Qt::LeftButton, {}, At(v, 1, "gamma"));
        QTest::mouseMove(v.viewport(), At(v, 0, "alpha "));
        QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, At(v, 0, "alpha "));
    }) << "beta\ngamma";
    // The plain click sets the anchor, and the Shift+click extends to just after "eps" on row 2.
    QTest::newRow("Shift+click") << ViewAction([](TLogView& v) {
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, At(v, 0, "alpha "));
        QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(v, 2, "eps"));
    }) << "beta\ngamma delta\neps";
    QTest::newRow("double-click") << ViewAction([](TLogView& v) {
        // The point lies inside "delta", so a double click selects that word alone.
        QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, At(v, 1, "gamma de"));
    }) << "delta";
    QTest::newRow("click drops it") << ViewAction([](TLogView& v) {
        v.SelectAll();
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, At(v, 1, "gamma"));
    }) << "";
}

void LogViewTest::mouseSelectsPartOfTheLog() {
    QFETCH(ViewAction, select);
    QFETCH(QString, selected);
    TLogView view;
    ShowThreeLines(view);
    select(view);
    QCOMPARE(view.SelectedText(), selected);
}

void LogViewTest::dragPastTheBottomScrollsOn() {
    TLogView view;
    view.resize(300, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.AppendLines(Numbered(0, 100));
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, At(view, 0, ""));
    // Holding the button 20 pixels below the viewport keeps scrolling on; QTRY polls until at
    // least three lines have scrolled.
    QTest::mouseMove(view.viewport(), QPoint(10, view.viewport()->height() + 20));
    QTRY_VERIFY(view.verticalScrollBar()->value() >= 3);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {},
                        QPoint(10, view.viewport()->height() + 20));
    const int scrolled = view.verticalScrollBar()->value();
    // After release, 200 ms with no change shows the scrolling stopped with the button.
    QTest::qWait(200);
    QCOMPARE(view.verticalScrollBar()->value(), scrolled);  // stops with the button
    QVERIFY(view.SelectedText().startsWith("line 0\nline 1\nline 2\nline 3\n"));
    // The caret is more than a page down, so it followed the scroll and not the last mouse event.
    QVERIFY(view.Caret().line > view.verticalScrollBar()->pageStep());
}

void LogViewTest::copyTakesTheSelection_data() {
    QTest::addColumn<ViewAction>("copy");
    QTest::newRow("Ctrl+C") << ViewAction(
        [](TLogView& v) { QTest::keyClick(&v, Qt::Key_C, Qt::ControlModifier); });
    QTest::newRow("Ctrl+Insert") << ViewAction(
        [](TLogView& v) { QTest::keyClick(&v, Qt::Key_Insert, Qt::ControlModifier); });
    QTest::newRow("context menu") << ViewAction([](TLogView& v) {
        // The caller owns the menu, so unique_ptr frees it; its first action is the copy entry,
        // enabled only with a selection.
        const std::unique_ptr<QMenu> menu(v.CreateContextMenu());
        QAction* copy = menu->actions().value(0);
        QCOMPARE(copy->isEnabled(), v.HasSelection());
        if (copy->isEnabled()) copy->trigger();
    });
}

void LogViewTest::copyTakesTheSelection() {
    QFETCH(ViewAction, copy);
    TLogView view;
    ShowThreeLines(view);
    QClipboard* clipboard = QApplication::clipboard();
    // Seeding the clipboard makes a copy with nothing selected detectable: the text must still be
    // "before".
    clipboard->setText("before");
    copy(view);  // nothing selected: nothing copied
    QCOMPARE(clipboard->text(), QString("before"));

    // Click then Shift+click selects from after "alpha " to after "gamma", which is "beta\ngamma".
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, At(view, 0, "alpha "));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, At(view, 1, "gamma"));
    copy(view);
    QCOMPARE(clipboard->text(), QString("beta\ngamma"));
}

// Offsets count the characters of the lines joined by line feeds.
void LogViewTest::screenReaderReadsTheLog() {
    TLogView view;
    ShowThreeLines(view);
    QAccessibleInterface* log = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(log != nullptr);
    QCOMPARE(log->role(), QAccessible::EditableText);
    QVERIFY(log->state().readOnly);
    QVERIFY(log->state().multiLine);
    QAccessibleTextInterface* text = log->textInterface();
    QVERIFY(text != nullptr);
    // 30 characters: the three lines plus two line feeds.
    QCOMPARE(text->characterCount(), int(kThreeLines.size()));
    QCOMPARE(text->text(0, text->characterCount()), kThreeLines);
    QCOMPARE(text->text(6, 16), QString("beta\ngamma"));
    // An empty range from 11 to 11 yields an empty string.
    QCOMPARE(text->text(11, 11), QString());

    // The "d" of "delta": where it is drawn, and back.
    const QRect d = text->characterRect(17);
    QVERIFY(!d.isEmpty());
    // characterRect gives global coordinates, so its centre is mapped back to check it lies inside
    // the viewport.
    QVERIFY(view.viewport()->rect().contains(view.viewport()->mapFromGlobal(d.center())));
    QCOMPARE(text->offsetAtPoint(d.center()), 17);
    // A point above and left of the viewport maps to no character, so -1.
    QCOMPARE(text->offsetAtPoint(view.viewport()->mapToGlobal(QPoint(-5, -5))), -1);
}

void LogViewTest::screenReaderMovesCaretAndSelection() {
    TLogView view;
    ShowThreeLines(view);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    QCOMPARE(text->selectionCount(), 0);

    // Start 16 and end 6 are given reversed: the caret lands at offset 6, which is {0, 6}, and the
    // selection reads back ordered as 6 to 16.
    text->setSelection(0, 16, 6);
    QCOMPARE(view.SelectedText(), QString("beta\ngamma"));
    QCOMPARE(view.Caret(), (TLogView::Position{0, 6}));
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(6, 16));
    QCOMPARE(text->selectionCount(), 1);

    text->setCursorPosition(13);
    QVERIFY(!view.HasSelection());
    QCOMPARE(view.Caret(), (TLogView::Position{1, 2}));
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(text->cursorPosition(), 14);
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(13, 14));
    // Removing the selection leaves the caret where Shift+Right put it, at 14.
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), 14);

    // Offsets past the end stop at it.
    text->setCursorPosition(1000);
    QCOMPARE(view.Caret(), (TLogView::Position{2, 7}));
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LogViewTest)
#include "tst_log_view.moc"
