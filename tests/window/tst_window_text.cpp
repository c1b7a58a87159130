#include <QTest>
#include <string>
#include <vector>

#include "changed_numbers.h"
#include "error_box.h"
#include "typed_lines.h"
#include "unit_text.h"

using namespace unitbatch;

Q_DECLARE_METATYPE(std::vector<std::string>)

// The texts the window derives from bytes: unit text display, the error box,
// and the typed lines of a memo.
class WindowTextTest : public QObject {
    Q_OBJECT

  private slots:
    void unitTextIsUtf8WhereValidLatin1Elsewhere_data();
    void unitTextIsUtf8WhereValidLatin1Elsewhere();
    void errorBoxTextGetsAPeriodAfterHighLastByte_data();
    void errorBoxTextGetsAPeriodAfterHighLastByte();
    void typedLinesSplitOnlyAtLineBreaks_data();
    void typedLinesSplitOnlyAtLineBreaks();
    void changedNumbersAreMarked_data();
    void changedNumbersAreMarked();
};

using Spans = std::vector<TextSpan>;
Q_DECLARE_METATYPE(Spans)

// The numbers of a rewritten line that the view "Строки" marks.
void WindowTextTest::changedNumbersAreMarked_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<Spans>("inBefore");
    QTest::addColumn<Spans>("inAfter");
    QTest::newRow("one number of several") << "stat_pri 7, 4, no"
                                           << "stat_pri 9, 4, no" << Spans{{9, 1}} << Spans{{9, 1}};
    QTest::newRow("two numbers, one longer now")
        << "stat_cost 1, 300, 100, 50, 70, 300"
        << "stat_cost 1, 1000, 100, 50, 70, 600" << Spans{{13, 3}, {31, 3}}
        << Spans{{13, 4}, {32, 3}};
    QTest::newRow("a sign") << "stat_mental 3, normal"
                            << "stat_mental -3, normal" << Spans{{12, 1}} << Spans{{12, 2}};
    // Laid out anew: the stretch that differs, narrowed to its numbers.
    QTest::newRow("blanks dropped")
        << "stat_mental      5, normal"
        << "stat_mental  10, normal" << Spans{{17, 1}} << Spans{{13, 2}};
    QTest::newRow("a digit in a word stays out")
        << "stat_pri_armour 2, 3"
        << "stat_pri_armour 2, 13" << Spans{{19, 1}} << Spans{{19, 2}};
    QTest::newRow("the same") << "stat_heat 1"
                              << "stat_heat 1" << Spans{} << Spans{};
}

void WindowTextTest::changedNumbersAreMarked() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(Spans, inBefore);
    QFETCH(Spans, inAfter);
    const ChangedNumbers changed = FindChangedNumbers(before, after);
    QVERIFY(changed.before == inBefore);
    QVERIFY(changed.after == inAfter);
}

void WindowTextTest::unitTextIsUtf8WhereValidLatin1Elsewhere_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("type Spearmen") << "type Spearmen";
    QTest::newRow("utf-8 russian") << QByteArray("\xd0\x9a\xd0\xbe\xd0\xbd\xd1\x8c") << "Конь";
    QTest::newRow("latin-1 byte") << QByteArray("Caf\xe9") << "Café";
    QTest::newRow("both in one line") << QByteArray("\xe9 \xd0\x94\xd0\xb0 \xfc") << "é Да ü";
    QTest::newRow("three-byte sequence") << QByteArray("\xe2\x82\xac") << "€";
    QTest::newRow("four-byte sequence") << QByteArray("\xf0\x9f\x99\x82") << "🙂";
    QTest::newRow("cut-off sequence at the end") << QByteArray("a\xd0") << "a\u00d0";
    QTest::newRow("lead byte before ascii") << QByteArray("\xc3x") << "\u00c3x";
    QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << "\u00c0\u00af";
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << "\u00ed\u00a0\u0080";
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\u00f4\u0090\u0080\u0080";
    QTest::newRow("lone continuation") << QByteArray("\x80z") << "\u0080z";
    QTest::newRow("zero byte kept") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
}

void WindowTextTest::unitTextIsUtf8WhereValidLatin1Elsewhere() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(DecodeUnitText(std::string_view(bytes.constData(), size_t(bytes.size()))), shown);
}

void WindowTextTest::errorBoxTextGetsAPeriodAfterHighLastByte_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << QByteArray("'abc' is not a valid integer value")
                            << "'abc' is not a valid integer value.";
    QTest::newRow("digit") << QByteArray("I/O error 32") << "I/O error 32.";
    QTest::newRow("slash (47)") << QByteArray("a/") << "a/.";
    QTest::newRow("period (46)") << QByteArray("Done.") << "Done.";
    QTest::newRow("hyphen (45)") << QByteArray("a-") << "a-";
    QTest::newRow("quote") << QByteArray("'x'") << "'x'";
    QTest::newRow("blank") << QByteArray("x ") << "x ";
    QTest::newRow("byte above 127") << QByteArray("'\xe9'x\xe9") << "'é'xé.";
    QTest::newRow("empty") << QByteArray() << "";
}

void WindowTextTest::errorBoxTextGetsAPeriodAfterHighLastByte() {
    QFETCH(QByteArray, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message.toStdString()), text);
}

void WindowTextTest::typedLinesSplitOnlyAtLineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::newRow("empty text") << "" << std::vector<std::string>{};
    QTest::newRow("one line") << "egypt" << std::vector<std::string>{"egypt"};
    QTest::newRow("empty last line dropped") << "egypt\ngauls\n"
                                             << std::vector<std::string>{"egypt", "gauls"};
    QTest::newRow("only the last empty line dropped") << "egypt\n\n"
                                                      << std::vector<std::string>{"egypt", ""};
    QTest::newRow("inner empty line kept")
        << "egypt\n\ngauls" << std::vector<std::string>{"egypt", "", "gauls"};
    QTest::newRow("blanks kept for the filter to trim") << "  egypt \n"
                                                        << std::vector<std::string>{"  egypt "};
    QTest::newRow("utf-8 bytes") << "рим" << std::vector<std::string>{"\xd1\x80\xd0\xb8\xd0\xbc"};
}

void WindowTextTest::typedLinesSplitOnlyAtLineBreaks() {
    QFETCH(QString, text);
    QFETCH(std::vector<std::string>, lines);
    QCOMPARE(TypedLines(text), lines);
    // And back: the text the window shows for lines gives the same lines.
    QCOMPARE(TypedLines(LinesText(lines)), lines);
}

QTEST_APPLESS_MAIN(WindowTextTest)
#include "tst_window_text.moc"
