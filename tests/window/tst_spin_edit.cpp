/*
 * Exercises TSpinEdit, an integer box with up and down buttons, through Qt Test. Each `_data` slot
 * fills a table, and its test slot fetches one row, builds a fresh box and drives it by `SetText`,
 * key events, button clicks or a held press. The tests cover how text is read as a number
 * (decimal, several hex prefixes, the 32-bit range), how stepping writes its result back, which
 * typed keys are refused with `KeyRefused`, that editing keys and paste are not filtered, and the
 * timing of auto-repeat on a held button. The local `Type` helper sends raw key events so that
 * non-ASCII characters can be typed too.
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "spin_edit.h"

using unitbatch::TSpinEdit;

namespace {

// Types `text` key by key; unlike QTest::keyClicks it also takes letters that
// are not ASCII.
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // A character below 128 uses its uppercase code as the key, which matches Qt's key codes
        // for letters and digits (`Qt::Key_A` is 'A', `Qt::Key_0` is '0'). Any other character
        // gets `Key_unknown` and depends on the event's text alone, so 'д' goes out as
        // `Key_unknown` with the text "д".
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        // `sendEvent` delivers synchronously and in order, so the edit has handled each press and
        // release before the next character is sent.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace

// QTest runs each private slot as a test function. A slot named `X_data` supplies the rows for
// slot `X`, which then runs once per row.
class SpinEditTest : public QObject {
    Q_OBJECT

  private slots:
    void valueReadsTheTextByTheNumberRule_data();
    void valueReadsTheTextByTheNumberRule();
    void stepsByOne_data();
    void stepsByOne();
    void typingFilter_data();
    void typingFilter();
    void enterIsRefused();
    void editingKeysAndPasteAreNotFiltered();
    void leavingTheBoxKeepsItsText();
    void heldButtonRepeatsOnlyAfterTheDelay();
};

void SpinEditTest::valueReadsTheTextByTheNumberRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("number");
    QTest::newRow("zero") << "0" << 0 << true;
    QTest::newRow("decimal") << "42" << 42 << true;
    QTest::newRow("negative") << "-7" << -7 << true;
    QTest::newRow("plus sign") << "+5" << 5 << true;
    QTest::newRow("leading blanks") << "   12" << 12 << true;
    // The two ends of a 32-bit int still read as numbers; one past the top (the "too large" row)
    // does not.
    QTest::newRow("largest") << "2147483647" << 2147483647 << true;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int before it
    // is negated.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1) << true;
    QTest::newRow("dollar hex") << "$1F" << 31 << true;
    QTest::newRow("x hex") << "x10" << 16 << true;
    QTest::newRow("X hex") << "Xa" << 10 << true;
    QTest::newRow("0x hex") << "0xff" << 255 << true;
    QTest::newRow("0X hex") << "0XFF" << 255 << true;
    // Eight hex digits are read as a 32-bit pattern, so all bits set gives -1. A ninth digit
    // ("nine hex digits") makes the text no number.
    QTest::newRow("hex top bit is negative") << "$FFFFFFFF" << -1 << true;
    QTest::newRow("blanks before hex") << "  $10" << 16 << true;
    // Everything below reads as no number, which counts as 0 and is shown so.
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("blanks only") << "   " << 0 << false;
    QTest::newRow("trailing blank") << "12 " << 0 << false;
    QTest::newRow("lone minus") << "-" << 0 << false;
    QTest::newRow("lone plus") << "+" << 0 << false;
    // A sign is accepted only before decimal digits, never before a hex prefix.
    QTest::newRow("signed hex") << "-$10" << 0 << false;
    QTest::newRow("nine hex digits") << "$100000000" << 0 << false;
    QTest::newRow("too large") << "2147483648" << 0 << false;
    QTest::newRow("decimal point") << "1.5" << 0 << false;
    QTest::newRow("letters pasted in") << "12abc" << 0 << false;
    // Only spaces are skipped before the digits; a tab is not, and nothing is skipped after the
    // digits ("trailing blank").
    QTest::newRow("tab before digits") << "\t5" << 0 << false;
    QTest::newRow("cyrillic") << "пять" << 0 << false;
}

void SpinEditTest::valueReadsTheTextByTheNumberRule() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, number);
    TSpinEdit spin;
    // A fixed size gives the editor a real area, so the grabbed image has a frame to sample.
    spin.resize(80, 22);
    // The box holds a number first, so each row starts from the plain look and the checks see what
    // the second `SetText` changed.
    spin.SetText("1");
    spin.SetText(text);
    QCOMPARE(spin.Value(), value);
    QCOMPARE(spin.Text(), text);  // reading never rewrites the text

    // A text that is no number shows it: a red frame round the edit, and a
    // tooltip that says what counts instead.
    QCOMPARE(spin.HoldsNumber(), number);
    const QString tip = number ? QString() : QString("Не число: будет использован 0");
    QCOMPARE(spin.toolTip(), tip);
    QCOMPARE(spin.Editor()->toolTip(), tip);
    const QImage edit = spin.Editor()->grab().toImage();
    // The sampled pixel is the editor's left edge at half its height. A strongly red colour there
    // (red above 180, green and blue under 60) counts as the red frame.
    const QColor frame = edit.pixelColor(0, edit.height() / 2);
    const bool red = frame.red() > 180 && frame.green() < 60 && frame.blue() < 60;
    QCOMPARE(red, !number);
    // Back to a number, back to the plain look.
    spin.StepBy(1);
    QVERIFY(spin.HoldsNumber());
    QVERIFY(spin.toolTip().isEmpty());
}

void SpinEditTest::stepsByOne_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("result");
    QTest::newRow("up key") << "5"
                            << "up key"
                            << "6";
    QTest::newRow("down key") << "5"
                              << "down key"
                              << "4";
    QTest::newRow("up button") << "5"
                               << "up button"
                               << "6";
    QTest::newRow("down button") << "5"
                                 << "down button"
                                 << "4";
    QTest::newRow("down to negative") << "0"
                                      << "down key"
                                      << "-1";
    // Text that is no number counts as 0, so stepping up gives "1" and stepping down gives "-1"
    // (see the "junk down" row).
    QTest::newRow("empty box up") << ""
                                  << "up key"
                                  << "1";
    QTest::newRow("junk down") << "abc"
                               << "down button"
                               << "-1";
    // Stepping writes its result in plain decimal: "$10" is 16, so up gives "17". Leading blanks
    // and a plus sign are not kept either.
    QTest::newRow("hex written back as decimal") << "$10"
                                                 << "up key"
                                                 << "17";
    QTest::newRow("leading blanks dropped") << "  7"
                                            << "down key"
                                            << "6";
    QTest::newRow("plus sign dropped") << "+7"
                                       << "up button"
                                       << "8";
    // Stepping has no bounds and wraps at the 32-bit edges: 2147483647 up becomes -2147483648, and
    // the reverse holds going down.
    QTest::newRow("no upper bound, wraps") << "2147483647"
                                           << "up key"
                                           << "-2147483648";
    QTest::newRow("no lower bound, wraps") << "-2147483648"
                                           << "down key"
                                           << "2147483647";
}

void SpinEditTest::stepsByOne() {
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, result);
    TSpinEdit spin;
    spin.resize(57, 22);
    spin.SetText(text);
    // Exactly one of the four branches matches the row's `how` string; a string matching none
    // would leave the text as it was set.
    if (how == "up key") QTest::keyClick(spin.Editor(), Qt::Key_Up);
    if (how == "down key") QTest::keyClick(spin.Editor(), Qt::Key_Down);
    if (how == "up button") QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
    if (how == "down button") QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
    QCOMPARE(spin.Text(), result);
}

void SpinEditTest::typingFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refused");
    QTest::newRow("digits and signs") << "+-0123456789"
                                      << "+-0123456789" << 0;
    // The locale's decimal separator is let through when typed, even though a text holding a point
    // reads as no number.
    QTest::newRow("decimal separator") << "1" + QLocale().decimalPoint() + "5"
                                       << "1" + QLocale().decimalPoint() + "5" << 0;
    QTest::newRow("letters refused") << "1a2B3"
                                     << "123" << 2;
    // Hex prefixes cannot be typed: '$' and 'x' are each refused, which leaves "10". Hex text
    // reaches the box only by `SetText` or by paste.
    QTest::newRow("hex prefix refused") << "$x10"
                                        << "10" << 2;
    // `refused` counts one `KeyRefused` per refused character, so "1 2" gives one.
    QTest::newRow("blank refused") << "1 2"
                                   << "12" << 1;
    QTest::newRow("cyrillic refused") << "7д"
                                      << "7" << 1;
}

void SpinEditTest::typingFilter() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, refused);
    TSpinEdit spin;
    // The box starts empty, so afterwards its text is exactly the accepted characters, in the
    // order typed.
    spin.SetText(QString());
    QSignalSpy beeps(&spin, &TSpinEdit::KeyRefused);
    Type(spin.Editor(), typed);
    QCOMPARE(spin.Text(), text);
    QCOMPARE(beeps.count(), refused);
}

void SpinEditTest::enterIsRefused() {
    TSpinEdit spin;
    spin.SetValue(3);
    QSignalSpy beeps(&spin, &TSpinEdit::KeyRefused);
    // The test expects both Return and Enter to emit `KeyRefused` and never to reach the line
    // edit's `returnPressed`.
    QSignalSpy returns(spin.Editor(), &QLineEdit::returnPressed);
    QTest::keyClick(spin.Editor(), Qt::Key_Return);
    QTest::keyClick(spin.Editor(), Qt::Key_Enter);
    QCOMPARE(beeps.count(), 2);
    QCOMPARE(returns.count(), 0);
}

void SpinEditTest::editingKeysAndPasteAreNotFiltered() {
    TSpinEdit spin;
    spin.SetText("123");
    QSignalSpy beeps(&spin, &TSpinEdit::KeyRefused);
    // Moves the cursor to the end without selecting. Backspace then drops '3', and Home followed
    // by Delete drops '1', which leaves "2".
    spin.Editor()->end(false);
    QTest::keyClick(spin.Editor(), Qt::Key_Backspace);
    QTest::keyClick(spin.Editor(), Qt::Key_Home);
    QTest::keyClick(spin.Editor(), Qt::Key_Delete);
    QCOMPARE(spin.Text(), QString("2"));

    // Paste inserts at the cursor, still at the start after Home, so "x9 z" lands before "2". The
    // text is then no number, `Value` is 0, and no key counts as refused.
    QApplication::clipboard()->setText("x9 z");
    QTest::keyClick(spin.Editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(spin.Text(), QString("x9 z2"));
    QCOMPARE(spin.Value(), 0);
    QCOMPARE(beeps.count(), 0);
}

void SpinEditTest::leavingTheBoxKeepsItsText() {
    TSpinEdit spin;
    // Losing focus must not rewrite the text: "  0x1F" stays as typed and still reads as 31.
    spin.SetText("  0x1F");
    spin.Editor()->setFocus();
    // The `FocusOut` event is sent directly, so the check does not depend on the window system
    // actually moving focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin.Editor(), &out);
    QCOMPARE(spin.Text(), QString("  0x1F"));
    QCOMPARE(spin.Value(), 31);
}

void SpinEditTest::heldButtonRepeatsOnlyAfterTheDelay() {
    TSpinEdit spin;
    spin.resize(57, 22);
    spin.show();
    spin.SetValue(0);
    QTest::mousePress(spin.UpButton(), Qt::LeftButton);
    QCOMPARE(spin.Value(), 1);  // the press itself steps
    // A timer never fires early, so before the delay there is no repeat.
    QTest::qWait(TSpinEdit::kRepeatDelayMs - 150);
    QCOMPARE(spin.Value(), 1);
    // Within five seconds, at least two repeats must be added to the first step, taking the value
    // from 1 to 3 or more.
    QTRY_VERIFY_WITH_TIMEOUT(spin.Value() >= 3, 5000);
    QTest::mouseRelease(spin.UpButton(), Qt::LeftButton);
    const int released = spin.Value();
    // The button stays up for three repeat intervals; a timer still running would step again, so
    // the value must stay where the release left it.
    QTest::qWait(3 * TSpinEdit::kRepeatIntervalMs);
    QCOMPARE(spin.Value(), released);
}

QTEST_MAIN(SpinEditTest)
#include "tst_spin_edit.moc"
