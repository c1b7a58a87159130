#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include "log_view.h"

using unitbatch::TLogView;

namespace {

QStringList Numbered(int from, int count) {
    QStringList lines;
    for (int i = from; i < from + count; ++i) lines.append(QStringLiteral("line %1").arg(i));
    return lines;
}

// The rightmost text pixel in the band of `rows` pixel rows at the bottom of
// the viewport, or -1 when the band is empty.
int RightmostTextInBottomBand(TLogView& view, int rows) {
    const QImage image = view.viewport()->grab().toImage();
    const QRgb background = view.viewport()->palette().color(QPalette::Base).rgb();
    int rightmost = -1;
    for (int y = std::max(0, image.height() - rows); y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) rightmost = std::max(rightmost, x);
        }
    }
    return rightmost;
}

}  // namespace

class LogViewTest : public QObject {
    Q_OBJECT

  private slots:
    void keepsEveryLineInOrder();
    void followsTheEndWhileShowingIt();
    void staysWhereTheUserScrolled();
    void endOfLogIsDrawnAtTheBottom();
    void copyTakesTheWholeLog();
};

void LogViewTest::keepsEveryLineInOrder() {
    TLogView view;
    view.AppendLines({"Файл создан :/tmp/_new_x.txt"});
    view.AppendLines(Numbered(0, 3));
    view.AppendLines({});
    QCOMPARE(view.Lines(),
             QStringList({"Файл создан :/tmp/_new_x.txt", "line 0", "line 1", "line 2"}));
    QCOMPARE(view.Text(), QString("Файл создан :/tmp/_new_x.txt\nline 0\nline 1\nline 2"));
}

void LogViewTest::followsTheEndWhileShowingIt() {
    TLogView view;
    view.resize(300, 120);
    view.show();
    view.AppendLines(Numbered(0, 100));
    QScrollBar* bar = view.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    view.AppendLines(Numbered(100, 100));
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(bar->maximum(), 200 - bar->pageStep());
}

void LogViewTest::staysWhereTheUserScrolled() {
    TLogView view;
    view.resize(300, 120);
    view.show();
    view.AppendLines(Numbered(0, 100));
    QTest::keyClick(&view, Qt::Key_Home);
    QScrollBar* bar = view.verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    view.AppendLines(Numbered(100, 100));
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
}

void LogViewTest::endOfLogIsDrawnAtTheBottom() {
    TLogView view;
    view.resize(300, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int lineHeight = view.fontMetrics().lineSpacing();
    // Long lines that wrap, then one short line: counting one screen line per
    // log line would push the short last line below the viewport and leave a
    // wrapped long line in the bottom band.
    QStringList lines;
    for (int i = 0; i < 50; ++i) lines.append(QString(60, QLatin1Char('w')) + " end");
    lines.append("x");
    view.AppendLines(lines);
    const int rightmost = RightmostTextInBottomBand(view, lineHeight + 2);
    QVERIFY2(rightmost >= 0 && rightmost < 20, qPrintable(QString::number(rightmost)));

    // A short log starts at the top and leaves the bottom empty.
    TLogView shortLog;
    shortLog.resize(300, 150);
    shortLog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shortLog));
    shortLog.AppendLines({"only line"});
    QCOMPARE(RightmostTextInBottomBand(shortLog, lineHeight), -1);
}

void LogViewTest::copyTakesTheWholeLog() {
    TLogView view;
    view.AppendLines(Numbered(0, 3));
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("line 0\nline 1\nline 2"));
}

QTEST_MAIN(LogViewTest)
#include "tst_log_view.moc"
