#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

#include "log_view.h"
#include "scripted_dialogs.h"
#include "unit1.h"

using namespace unitbatch;

using FormEdit = std::function<void(TForm1&)>;
Q_DECLARE_METATYPE(FormEdit)

namespace {

// The tab-order column of the window's layout: each control under its parent
// with its place among its siblings. Group boxes, panels and pages only hold
// stops; the page control is a stop and holds its pages; the picture frame
// takes no focus.
enum class Kind { Stop, Holder, StopAndHolder, NoFocus };

struct TabRow {
    const char* name;
    const char* parent;
    int tab;
    Kind kind;
};

constexpr TabRow kTabTable[] = {
    {"GroupBox1", "Form1", 0, Kind::Holder},
    {"Edit1", "GroupBox1", 0, Kind::Stop},
    {"BitBtn1", "GroupBox1", 1, Kind::Stop},
    {"ComboBox1", "GroupBox1", 2, Kind::Stop},
    {"CheckBox11", "GroupBox1", 3, Kind::Stop},
    {"PageControl1", "Form1", 1, Kind::StopAndHolder},
    {"TabSheet1", "PageControl1", 0, Kind::Holder},
    {"GroupBox2", "TabSheet1", 0, Kind::Holder},
    {"CheckBox2", "GroupBox2", 0, Kind::Stop},
    {"CheckBox3", "GroupBox2", 1, Kind::Stop},
    {"CheckBox8", "GroupBox2", 2, Kind::Stop},
    {"CheckBox9", "GroupBox2", 3, Kind::Stop},
    {"CheckBox10", "GroupBox2", 4, Kind::Stop},
    {"GroupBox3", "TabSheet1", 1, Kind::Holder},
    {"Memo1", "GroupBox3", 0, Kind::Stop},
    {"CheckBox4", "GroupBox3", 1, Kind::Stop},
    {"GroupBox4", "TabSheet1", 2, Kind::Holder},
    {"Panel1", "GroupBox4", 0, Kind::Holder},
    {"SpinEdit1", "Panel1", 0, Kind::Stop},
    {"SpinEdit2", "Panel1", 1, Kind::Stop},
    {"CheckBox5", "Panel1", 2, Kind::Stop},
    {"Panel2", "GroupBox4", 1, Kind::Holder},
    {"SpinEdit3", "Panel2", 0, Kind::Stop},
    {"SpinEdit4", "Panel2", 1, Kind::Stop},
    {"CheckBox6", "Panel2", 2, Kind::Stop},
    {"Panel3", "GroupBox4", 2, Kind::Holder},
    {"SpinEdit5", "Panel3", 0, Kind::Stop},
    {"SpinEdit6", "Panel3", 1, Kind::Stop},
    {"CheckBox7", "Panel3", 2, Kind::Stop},
    {"CheckBox1", "TabSheet1", 3, Kind::Stop},
    {"RadioButton4", "TabSheet1", 4, Kind::Stop},
    {"RadioButton5", "TabSheet1", 5, Kind::Stop},
    {"TabSheet2", "PageControl1", 1, Kind::Holder},
    {"RadioButton1", "TabSheet2", 0, Kind::Stop},
    {"SpinEdit7", "TabSheet2", 1, Kind::Stop},
    {"GroupBox5", "TabSheet2", 3, Kind::Holder},
    {"ComboBox2", "GroupBox5", 0, Kind::Stop},
    {"SpinEdit8", "GroupBox5", 1, Kind::Stop},
    {"SpinEdit9", "GroupBox5", 2, Kind::Stop},
    {"RadioButton2", "TabSheet2", 2, Kind::Stop},
    {"RadioButton3", "TabSheet2", 4, Kind::Stop},
    {"TabSheet3", "PageControl1", 2, Kind::Holder},
    {"ListView1", "TabSheet3", 0, Kind::Stop},
    {"Button4", "TabSheet3", 1, Kind::Stop},
    {"Button1", "Form1", 3, Kind::Stop},
    {"Button2", "Form1", 4, Kind::Stop},
    {"ScrollBox1", "Form1", 5, Kind::NoFocus},
    {"Panel4", "Form1", 2, Kind::Holder},
    {"Memo2", "Panel4", 0, Kind::Stop},
    {"Button3", "Panel4", 1, Kind::Stop},
};

// Whether the user can Tab to `control`: it is shown and enabled, not under
// the log panel, and of the radio buttons only the checked one.
bool Reachable(const TForm1& form, const QWidget* control) {
    if (!control->isVisible() || !control->isEnabled()) return false;
    if (form.Panel4->isVisible() &&
        (control == form.PageControl1 || form.PageControl1->isAncestorOf(control))) {
        return false;
    }
    auto* radio = qobject_cast<const QRadioButton*>(control);
    return !radio || radio->isChecked();
}

void AppendStops(const TForm1& form, const QString& parent, QStringList& stops) {
    std::vector<TabRow> children;
    for (const TabRow& row : kTabTable) {
        if (parent == row.parent) children.push_back(row);
    }
    std::sort(children.begin(), children.end(),
              [](const TabRow& a, const TabRow& b) { return a.tab < b.tab; });
    for (const TabRow& row : children) {
        const auto* control = form.findChild<QWidget*>(row.name);
        if (!control) continue;
        const bool stop = row.kind == Kind::Stop || row.kind == Kind::StopAndHolder;
        if (stop && Reachable(form, control)) stops.append(row.name);
        if (row.kind == Kind::Holder || row.kind == Kind::StopAndHolder) {
            AppendStops(form, row.name, stops);
        }
    }
}

// The Tab stops the table gives for the window as it is now.
QStringList ExpectedStops(const TForm1& form) {
    QStringList stops;
    AppendStops(form, "Form1", stops);
    return stops;
}

// The table's control that holds `widget` (a spin box its edit, the page
// control its tab bar), or the window.
QString NamedOwner(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        for (const TabRow& row : kTabTable) {
            if (w->objectName() == row.name) return row.name;
        }
        if (w->isWindow()) return w->objectName();
    }
    return "<no focus>";
}

// Presses `key` until the focus comes back to where it started; the names of
// the controls it went through, starting with the first.
QStringList FocusCycle(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QStringList names;
    QWidget* start = QApplication::focusWidget();
    for (QWidget* w = start; w && names.size() < 100;) {
        names.append(NamedOwner(w));
        QTest::keyClick(w, key, modifiers);
        w = QApplication::focusWidget();
        if (w == start) break;
    }
    return names;
}

QString CopyFixture(const QTemporaryDir& dir, const char* fixture) {
    const QString path = dir.filePath("export_descr_unit.txt");
    QFile::copy(QString(UNITBATCH_WINDOW_FIXTURES "/") + fixture, path);
    return path;
}

}  // namespace

// What the keyboard does in the window: Tab stops, the faction list, radio
// buttons, push buttons, and where the focus goes after a run.
class FormKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void tabGoesRoundTheStopsOfTheLayout_data();
    void tabGoesRoundTheStopsOfTheLayout();
    void arrowsMoveWithinTheRadioGroup_data();
    void arrowsMoveWithinTheRadioGroup();
    void tabLeavesTheFactionListAndCtrlTabTypesATab();
    void enterAndSpacePressTheFocusedButton_data();
    void enterAndSpacePressTheFocusedButton();
    void focusAfterARunIsOnWhatIsLeft_data();
    void focusAfterARunIsOnWhatIsLeft();
    void newConversionByKeyboard_data();
    void newConversionByKeyboard();

  private:
    ScriptedDialogs dialogs_;
};

void FormKeyboardTest::tabGoesRoundTheStopsOfTheLayout_data() {
    QTest::addColumn<FormEdit>("setUp");
    QTest::newRow("change page") << FormEdit([](TForm1&) {});
    // The filter page: only the switch while it is off; with it on, each
    // group's switch, and what a switch governs once it is on too.
    QTest::newRow("filter page") << FormEdit(
        [](TForm1& f) { f.PageControl1->setCurrentWidget(f.TabSheet1); });
    QTest::newRow("filter page, filter on") << FormEdit([](TForm1& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        f.CheckBox1->setChecked(true);
    });
    QTest::newRow("filter page, every switch on") << FormEdit([](TForm1& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        for (QCheckBox* on :
             {f.CheckBox1, f.CheckBox10, f.CheckBox4, f.CheckBox5, f.CheckBox6, f.CheckBox7}) {
            on->setChecked(true);
        }
    });
    QTest::newRow("filter page, ranges on, filter off") << FormEdit([](TForm1& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        for (QCheckBox* on : {f.CheckBox5, f.CheckBox6, f.CheckBox7}) on->setChecked(true);
    });
    // The preview page: the table, and the save button once a table is shown.
    QTest::newRow("preview page, no file")
        << FormEdit([](TForm1& f) { f.PageControl1->setCurrentWidget(f.TabSheet3); });
    QTest::newRow("preview page, a table") << FormEdit([](TForm1& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet3);
        f.Edit1->setText(UNITBATCH_WINDOW_FIXTURES "/units.txt");
        f.LoadPreview();
        QSignalSpy shown(&f, &TForm1::PreviewShown);
        QVERIFY(shown.wait(5000));
        QVERIFY(f.Button4->isEnabled());
    });
    QTest::newRow("RadioButton1 checked")
        << FormEdit([](TForm1& f) { f.RadioButton1->setChecked(true); });
    QTest::newRow("RadioButton3 checked")
        << FormEdit([](TForm1& f) { f.RadioButton3->setChecked(true); });
    // The characteristic list is a stop in its place whenever it is enabled.
    QTest::newRow("ComboBox1 enabled")
        << FormEdit([](TForm1& f) { f.ComboBox1->setEnabled(true); });
}

void FormKeyboardTest::tabGoesRoundTheStopsOfTheLayout() {
    QFETCH(FormEdit, setUp);
    dialogs_ = {};
    TForm1 form(dialogs_);
    setUp(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QStringList expected = ExpectedStops(form);
    QCOMPARE(expected.first(), QString("Edit1"));
    QCOMPARE(NamedOwner(QApplication::focusWidget()), QString("Edit1"));

    QCOMPARE(FocusCycle(Qt::Key_Tab), expected);
    QStringList backwards = expected.mid(1);
    std::reverse(backwards.begin(), backwards.end());
    backwards.prepend(expected.first());
    QCOMPARE(FocusCycle(Qt::Key_Backtab, Qt::ShiftModifier), backwards);
}

void FormKeyboardTest::arrowsMoveWithinTheRadioGroup_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("down") << "RadioButton2" << Qt::Key_Down << "RadioButton3";
    QTest::newRow("up") << "RadioButton2" << Qt::Key_Up << "RadioButton1";
    QTest::newRow("right") << "RadioButton2" << Qt::Key_Right << "RadioButton3";
    QTest::newRow("left") << "RadioButton2" << Qt::Key_Left << "RadioButton1";
    QTest::newRow("up from the first") << "RadioButton1" << Qt::Key_Up << "RadioButton1";
    QTest::newRow("down from the last") << "RadioButton3" << Qt::Key_Down << "RadioButton3";
    // The two ways the filter's conditions combine are a group of their own.
    QTest::newRow("right to all conditions") << "RadioButton4" << Qt::Key_Right << "RadioButton5";
    QTest::newRow("left to any condition") << "RadioButton5" << Qt::Key_Left << "RadioButton4";
    QTest::newRow("down to all conditions") << "RadioButton4" << Qt::Key_Down << "RadioButton5";
    QTest::newRow("up to any condition") << "RadioButton5" << Qt::Key_Up << "RadioButton4";
}

void FormKeyboardTest::arrowsMoveWithinTheRadioGroup() {
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, to);
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* start = form.findChild<QRadioButton*>(from);
    form.CheckBox1->setChecked(true);  // the match is used only with the filter
    form.PageControl1->setCurrentWidget(start->parentWidget());
    start->setChecked(true);
    start->setFocus(Qt::TabFocusReason);

    QTest::keyClick(start, key);
    auto* target = form.findChild<QRadioButton*>(to);
    QCOMPARE(NamedOwner(QApplication::focusWidget()), to);
    QVERIFY(target->isChecked());
    // The group is one Tab stop, now at the button the arrows moved to.
    QVERIFY(ExpectedStops(form).contains(to));
    QCOMPARE(FocusCycle(Qt::Key_Tab).first(), to);
}

void FormKeyboardTest::tabLeavesTheFactionListAndCtrlTabTypesATab() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    form.CheckBox1->setChecked(true);
    form.CheckBox4->setChecked(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString factions = form.Memo1->toPlainText();
    form.Memo1->setFocus(Qt::TabFocusReason);

    QTest::keyClick(form.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.CheckBox4);
    QTest::keyClick(form.CheckBox4, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.Memo1);
    QCOMPARE(form.Memo1->toPlainText(), factions);

    form.Memo1->moveCursor(QTextCursor::Start);
    QTest::keyClick(form.Memo1, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), form.Memo1);
    QCOMPARE(form.Memo1->toPlainText(), "\t" + factions);
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet1);
}

void FormKeyboardTest::enterAndSpacePressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    for (const char* button : {"BitBtn1", "Button1", "Button2"}) {
        for (const auto& [keyName, key] :
             {std::pair{"Enter", Qt::Key_Return}, std::pair{"keypad Enter", Qt::Key_Enter},
              std::pair{"Space", Qt::Key_Space}}) {
            QTest::addRow("%s %s", button, keyName) << QString(button) << key;
        }
    }
}

void FormKeyboardTest::enterAndSpacePressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* pushButton = form.findChild<QPushButton*>(button);
    pushButton->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(pushButton, &QPushButton::clicked);

    QTest::keyClick(pushButton, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicks.size(), 1);
}

void FormKeyboardTest::focusAfterARunIsOnWhatIsLeft_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<FormEdit>("setUp");
    QTest::addColumn<bool>("focusInPath");
    QTest::addColumn<QStringList>("stops");
    QTest::addColumn<QString>("focused");
    const FormEdit nothing = [](TForm1&) {};
    const QStringList left = {"Memo2", "Button3", "Button2"};
    QTest::newRow("finished") << "units.txt" << nothing << false << left << "Memo2";
    // Started with the focus in the path (a click that does not take the
    // focus): disabling the path's group leaves no control with the focus.
    QTest::newRow("finished, focus was in the path")
        << "units.txt" << nothing << true << left << "Memo2";
    // After an error "Выход" takes the focus once the error box is closed.
    QTest::newRow("stopped by an error")
        << "bad_morale.txt" << nothing << false << left << "Button2";
    QTest::newRow("stopped, focus was in the path")
        << "bad_morale.txt" << nothing << true << left << "Button2";
    QTest::newRow("stopped, log disabled")
        << "bad_morale.txt" << FormEdit([](TForm1& f) { f.Memo2->setEnabled(false); }) << false
        << QStringList{"Button3", "Button2"} << "Button2";
}

void FormKeyboardTest::focusAfterARunIsOnWhatIsLeft() {
    QFETCH(QString, fixture);
    QFETCH(FormEdit, setUp);
    QFETCH(bool, focusInPath);
    QFETCH(QStringList, stops);
    QFETCH(QString, focused);
    QTemporaryDir dir;
    dialogs_ = {};
    TForm1 form(dialogs_);
    setUp(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Edit1->setText(CopyFixture(dir, qPrintable(fixture)));
    if (focusInPath) {
        form.Edit1->setFocus(Qt::TabFocusReason);
        form.Button1->click();
    } else {
        form.Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.Button1, Qt::Key_Space);
    }
    QVERIFY(!form.Button1->isEnabled());

    QCOMPARE(ExpectedStops(form), stops);
    QCOMPARE(NamedOwner(QApplication::focusWidget()), focused);
    // Tab goes round the stops that are left, from the focused one.
    const qsizetype at = stops.indexOf(focused);
    QCOMPARE(FocusCycle(Qt::Key_Tab), stops.mid(at) + stops.mid(0, at));
}

// After a run, Tab leads from the log to "Новое преобразование"; pressing it
// brings the settings back with the focus in the path, and Tab goes round
// them again.
void FormKeyboardTest::newConversionByKeyboard_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("finished, Space") << "units.txt" << Qt::Key_Space;
    QTest::newRow("finished, Enter") << "units.txt" << Qt::Key_Return;
    QTest::newRow("stopped by an error, Space") << "bad_morale.txt" << Qt::Key_Space;
    QTest::newRow("stopped by an error, Enter") << "bad_morale.txt" << Qt::Key_Return;
}

void FormKeyboardTest::newConversionByKeyboard() {
    QFETCH(QString, fixture);
    QFETCH(Qt::Key, key);
    QTemporaryDir dir;
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString input = CopyFixture(dir, qPrintable(fixture));
    form.Edit1->setText(input);
    form.Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Button1, Qt::Key_Space);

    form.Memo2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Button3);
    QTest::keyClick(form.Button3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Button2);
    QTest::keyClick(form.Button2, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.Button3);

    QTest::keyClick(form.Button3, key);
    QVERIFY(!form.Panel4->isVisible());
    QCOMPARE(QApplication::focusWidget(), form.Edit1);
    QCOMPARE(form.Edit1->text(), input);
    QVERIFY(form.Button1->isEnabled());
    const QStringList expected = ExpectedStops(form);
    QCOMPARE(expected.first(), QString("Edit1"));
    QVERIFY(expected.contains("Button1"));
    QCOMPARE(FocusCycle(Qt::Key_Tab), expected);
}

QTEST_MAIN(FormKeyboardTest)
#include "tst_form_keyboard.moc"
