/*
 * Tests what the keyboard does in the main window, TForm1: where Tab and Shift+Tab go, arrows in
 * radio groups, Tab and Ctrl+Tab in the faction list, Enter and Space on push buttons, and where
 * the focus lands after a run. The expected Tab order comes from kTabTable. AppendStops walks the
 * table depth-first and keeps only controls that Reachable accepts, and FocusCycle then presses
 * the key round the window and names each focused control through NamedOwner. Each test resets the
 * shared ScriptedDialogs, builds a fresh form, and applies any FormEdit before show(). It then
 * waits for the window to be active, because key clicks and focusWidget() need a window that has
 * the focus.
 */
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
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

#include "log_view.h"
#include "preview_page.h"
#include "scripted_dialogs.h"
#include "unit1.h"
#include "window_controls.h"

using namespace unitbatch;

using FormEdit = std::function<void(const WindowControls&)>;
// Lets QTest carry the std::function in a data column: addColumn<FormEdit> and QFETCH need
// FormEdit registered as a metatype.
Q_DECLARE_METATYPE(FormEdit)

namespace {

// The tab-order column of the window's layout: each control under its parent
// with its place among its siblings. Group boxes, panels and pages only hold
// stops; the page control is a stop and holds its pages; the picture frame
// takes no focus.
enum class Kind { Stop, Holder, StopAndHolder, NoFocus };

// One control of the layout, named by its object name. parent is the object name of the row that
// holds it, and the root is "Form1". tab orders a row among its siblings and is independent of
// where the row sits in the array. kind decides whether the row is a stop itself and whether its
// children are walked.
struct TabRow {
    const char* name;
    const char* parent;
    int tab;
    Kind kind;
};

// The order of the array does not matter, because AppendStops sorts each parent's children by tab.
// Under TabSheet2, for example, the order is RadioButton1, SpinEdit7, RadioButton2, GroupBox5 with
// its ComboBox2, SpinEdit8 and SpinEdit9, then RadioButton3. Under Form1, Panel4 (tab 2) comes
// between PageControl1 and Button1 even though it is listed near the end.
constexpr TabRow kTabTable[] = {
    {"GroupBox1", "Form1", 0, Kind::Holder},
    {"Edit1", "GroupBox1", 0, Kind::Stop},
    {"BitBtn1", "GroupBox1", 1, Kind::Stop},
    {"ComboBox1", "GroupBox1", 2, Kind::Stop},
    {"rebalanceBox", "GroupBox1", 3, Kind::Stop},
    {"PageControl1", "Form1", 1, Kind::StopAndHolder},
    {"TabSheet1", "PageControl1", 0, Kind::Holder},
    {"GroupBox2", "TabSheet1", 0, Kind::Holder},
    {"CheckBox2", "GroupBox2", 0, Kind::Stop},
    {"CheckBox3", "GroupBox2", 1, Kind::Stop},
    {"CheckBox8", "GroupBox2", 2, Kind::Stop},
    {"CheckBox9", "GroupBox2", 3, Kind::Stop},
    {"categoryShipBox", "GroupBox2", 4, Kind::Stop},
    {"categoryNonCombatantBox", "GroupBox2", 5, Kind::Stop},
    {"CheckBox10", "GroupBox2", 6, Kind::Stop},
    {"GroupBox3", "TabSheet1", 1, Kind::Holder},
    {"Memo1", "GroupBox3", 0, Kind::Stop},
    {"CheckBox4", "GroupBox3", 1, Kind::Stop},
    {"factionsFromFileButton", "GroupBox3", 2, Kind::Stop},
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
    {"matchAnyRadio", "TabSheet1", 4, Kind::Stop},
    {"matchAllRadio", "TabSheet1", 5, Kind::Stop},
    {"conditionsPage", "PageControl1", 1, Kind::Holder},
    {"classGroup", "conditionsPage", 0, Kind::Holder},
    {"classFilterBox", "classGroup", 0, Kind::Stop},
    {"classesEdit", "classGroup", 1, Kind::Stop},
    {"attributeGroup", "conditionsPage", 1, Kind::Holder},
    {"attributeFilterBox", "attributeGroup", 0, Kind::Stop},
    {"attributesEdit", "attributeGroup", 1, Kind::Stop},
    {"nameGroup", "conditionsPage", 2, Kind::Holder},
    {"nameFilterBox", "nameGroup", 0, Kind::Stop},
    {"namePatternsEdit", "nameGroup", 1, Kind::Stop},
    {"statRangeGroup", "conditionsPage", 3, Kind::Holder},
    {"statRangeBox1", "statRangeGroup", 0, Kind::Stop},
    {"statRangeFromEdit1", "statRangeGroup", 1, Kind::Stop},
    {"statRangeList1", "statRangeGroup", 2, Kind::Stop},
    {"statRangeToEdit1", "statRangeGroup", 3, Kind::Stop},
    {"statRangeBox2", "statRangeGroup", 4, Kind::Stop},
    {"statRangeFromEdit2", "statRangeGroup", 5, Kind::Stop},
    {"statRangeList2", "statRangeGroup", 6, Kind::Stop},
    {"statRangeToEdit2", "statRangeGroup", 7, Kind::Stop},
    {"statRangeBox3", "statRangeGroup", 8, Kind::Stop},
    {"statRangeFromEdit3", "statRangeGroup", 9, Kind::Stop},
    {"statRangeList3", "statRangeGroup", 10, Kind::Stop},
    {"statRangeToEdit3", "statRangeGroup", 11, Kind::Stop},
    {"TabSheet2", "PageControl1", 2, Kind::Holder},
    {"RadioButton1", "TabSheet2", 0, Kind::Stop},
    {"SpinEdit7", "TabSheet2", 1, Kind::Stop},
    {"GroupBox5", "TabSheet2", 3, Kind::Holder},
    {"ComboBox2", "GroupBox5", 0, Kind::Stop},
    {"SpinEdit8", "GroupBox5", 1, Kind::Stop},
    {"SpinEdit9", "GroupBox5", 2, Kind::Stop},
    {"RadioButton2", "TabSheet2", 2, Kind::Stop},
    {"RadioButton3", "TabSheet2", 4, Kind::Stop},
    {"rulesPage", "PageControl1", 3, Kind::Holder},
    {"rulesList", "rulesPage", 0, Kind::Stop},
    {"addRuleButton", "rulesPage", 1, Kind::Stop},
    {"removeRuleButton", "rulesPage", 2, Kind::Stop},
    {"moveRuleUpButton", "rulesPage", 3, Kind::Stop},
    {"moveRuleDownButton", "rulesPage", 4, Kind::Stop},
    {"defaultSettingsButton", "rulesPage", 5, Kind::Stop},
    {"openRecipeButton", "rulesPage", 6, Kind::Stop},
    {"saveRecipeButton", "rulesPage", 7, Kind::Stop},
    {"clampBox", "rulesPage", 8, Kind::Stop},
    {"previewPage", "PageControl1", 4, Kind::Holder},
    {"previewPanel", "previewPage", 0, Kind::Holder},
    {"unitsViewRadio", "previewPanel", 0, Kind::Stop},
    {"linesViewRadio", "previewPanel", 1, Kind::Stop},
    {"findingsViewRadio", "previewPanel", 2, Kind::Stop},
    {"allUnitsBox", "previewPanel", 3, Kind::Stop},
    {"previewViews", "previewPanel", 4, Kind::Holder},
    {"previewTable", "previewViews", 0, Kind::Stop},
    {"previewLines", "previewViews", 1, Kind::Stop},
    {"previewFindings", "previewViews", 2, Kind::Stop},
    {"previewWindowButton", "previewPage", 1, Kind::Stop},
    {"saveTableButton", "previewPage", 2, Kind::Stop},
    {"Button1", "Form1", 3, Kind::Stop},
    {"Button2", "Form1", 4, Kind::Stop},
    {"languageList", "Form1", 5, Kind::Stop},
    {"ScrollBox1", "Form1", 6, Kind::NoFocus},
    {"Panel4", "Form1", 2, Kind::Holder},
    {"Memo2", "Panel4", 0, Kind::Stop},
    {"newConversionButton", "Panel4", 1, Kind::Stop},
};

// Whether the user can Tab to `control`: it is shown and enabled, not under
// the log panel, and of the radio buttons only the checked one.
bool Reachable(const TForm1& form, const QWidget* control) {
    // Used only to reach Panel4 and PageControl1 by member.
    const WindowControls c(form);
    // isVisible() is false under a hidden parent, so only the current page's controls pass.
    // isEnabled() is false under a disabled parent, so a switch that disables a group also drops
    // every control in it.
    if (!control->isVisible() || !control->isEnabled()) return false;
    // While the log panel is shown, the page control and everything inside it count as
    // unreachable, even when Qt still reports them visible and enabled.
    if (c.Panel4->isVisible() &&
        (control == c.PageControl1 || c.PageControl1->isAncestorOf(control))) {
        return false;
    }
    // qobject_cast gives null for anything that is not a radio button, and such controls pass. Of
    // a radio group, only the checked button is a Tab stop.
    auto* radio = qobject_cast<const QRadioButton*>(control);
    return !radio || radio->isChecked();
}

// Appends the reachable stops under `parent` in pre-order. Each child is added if it is a stop,
// and then its own subtree is added right after it. A holder's stops therefore come before its
// next sibling: PageControl1, then the current page's controls, then Panel4's controls. The whole
// table is scanned once per call.
void AppendStops(const TForm1& form, const QString& parent, QStringList& stops) {
    std::vector<TabRow> children;
    for (const TabRow& row : kTabTable) {
        if (parent == row.parent) children.push_back(row);
    }
    // std::sort is not stable, so siblings that shared a tab value would come out in no fixed
    // order.
    std::sort(children.begin(), children.end(),
              [](const TabRow& a, const TabRow& b) { return a.tab < b.tab; });
    for (const TabRow& row : children) {
        const auto* control = form.findChild<QWidget*>(row.name);
        // A name the form does not have is skipped together with every row beneath it, because the
        // recursion below is never reached.
        if (!control) continue;
        const bool stop = row.kind == Kind::Stop || row.kind == Kind::StopAndHolder;
        if (stop && Reachable(form, control)) stops.append(row.name);
        // Holders are walked even when they are hidden themselves. Their children then fail
        // Reachable's isVisible() check, so a hidden page adds nothing.
        if (row.kind == Kind::Holder || row.kind == Kind::StopAndHolder) {
            AppendStops(form, row.name, stops);
        }
    }
}

// The Tab stops the table gives for the window as it is now.
QStringList ExpectedStops(const TForm1& form) {
    QStringList stops;
    // The walk starts from "Form1", the parent name the table uses for the window's top-level
    // rows.
    AppendStops(form, "Form1", stops);
    return stops;
}

// The table's control that holds `widget` (a spin box its edit, the page
// control its tab bar), or the window.
QString NamedOwner(const QWidget* widget) {
    // Walks up from `widget` to the first ancestor whose object name is in the table. Focus on an
    // inner part, such as a spin box's edit or the page control's tab bar, is therefore reported
    // as the control. If the window is reached first, its own name is returned; a null widget
    // gives "<no focus>".
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        for (const TabRow& row : kTabTable) {
            if (w->objectName() == row.name) return row.name;
        }
        // The table is checked before the window test, so a window whose name is in the table
        // would be reported through the table.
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
        // The key goes to the widget that holds the focus, as a real key press would.
        QTest::keyClick(w, key, modifiers);
        w = QApplication::focusWidget();
        // The loop breaks before appending, so the start appears only once, as the first name.
        if (w == start) break;
    }
    return names;
}

// Copies the fixture into `dir` under the name export_descr_unit.txt. Each run then works on its
// own copy, which is removed along with the temporary directory. The result of QFile::copy is not
// checked, and the path is returned either way.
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
    // Each _data slot fills the rows for the test of the same name, and QTest runs that test once
    // per row.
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
    // Passed by reference to every form a test builds. Each test assigns it `{}` first, so one
    // test's dialogs do not carry into the next.
    ScriptedDialogs dialogs_;
};

void FormKeyboardTest::tabGoesRoundTheStopsOfTheLayout_data() {
    QTest::addColumn<FormEdit>("setUp");
    // The window as it opens, with no change.
    QTest::newRow("change page") << FormEdit([](const WindowControls&) {});
    // The filter page: only the switch while it is off; with it on, each
    // group's switch, and what a switch governs once it is on too.
    QTest::newRow("filter page") << FormEdit(
        [](const WindowControls& f) { f.PageControl1->setCurrentWidget(f.TabSheet1); });
    // With the filter on, each group's switch becomes a stop, while what those switches govern
    // stays disabled.
    QTest::newRow("filter page, filter on") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        f.CheckBox1->setChecked(true);
    });
    QTest::newRow("filter page, every switch on") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        for (QCheckBox* on :
             {f.CheckBox1, f.CheckBox10, f.CheckBox4, f.CheckBox5, f.CheckBox6, f.CheckBox7}) {
            on->setChecked(true);
        }
    });
    // The range switches are checked, but the filter's switch is off, so they and their spin boxes
    // stay out of the cycle.
    QTest::newRow("filter page, ranges on, filter off") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet1);
        for (QCheckBox* on : {f.CheckBox5, f.CheckBox6, f.CheckBox7}) on->setChecked(true);
    });
    // The page of more conditions: the switches once the filter is on, and
    // what each governs once it is on too.
    QTest::newRow("conditions page, filter off") << FormEdit([](const WindowControls& f) {
        // The page is found by its object name and shown before the window appears.
        f.PageControl1->setCurrentWidget(f.form->findChild<QWidget*>("conditionsPage"));
    });
    QTest::newRow("conditions page, filter on") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.form->findChild<QWidget*>("conditionsPage"));
        f.CheckBox1->setChecked(true);
    });
    QTest::newRow("conditions page, every switch on") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.form->findChild<QWidget*>("conditionsPage"));
        f.CheckBox1->setChecked(true);
        for (const char* name : {"classFilterBox", "attributeFilterBox", "nameFilterBox",
                                 "statRangeBox1", "statRangeBox2", "statRangeBox3"}) {
            f.form->findChild<QCheckBox*>(name)->setChecked(true);
        }
    });
    // The rules page: with one rule it can be neither removed nor moved.
    QTest::newRow("rules page, one rule") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.form->findChild<QWidget*>("rulesPage"));
    });
    // Two clicks of add leave three rules. The move up leaves the selection on the second rule, so
    // the stops are those of a middle rule.
    QTest::newRow("rules page, the second of three rules") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.form->findChild<QWidget*>("rulesPage"));
        auto* add = f.form->findChild<QPushButton*>("addRuleButton");
        add->click();
        add->click();
        f.form->findChild<QPushButton*>("moveRuleUpButton")->click();
    });
    // The preview page: the table, and the save button once a table is shown.
    QTest::newRow("preview page, no file") << FormEdit(
        [](const WindowControls& f) { f.PageControl1->setCurrentWidget(f.previewPage); });
    QTest::newRow("preview page, a table") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.previewPage);
        f.Edit1->setText(UNITBATCH_WINDOW_FIXTURES "/units.txt");
        // The spy is attached before the load so that the Shown signal the load sends is recorded.
        QSignalSpy shown(&f.form->Preview(), &PreviewPage::Shown);
        f.form->LoadPreview();
        // QVERIFY in this void lambda returns only from the lambda. The failure is already
        // recorded, so the row still fails even though the test body goes on.
        QVERIFY(shown.wait(5000));
        QVERIFY(f.saveTableButton->isEnabled());
    });
    // The lines the run rewrites, of every unit; the findings.
    QTest::newRow("preview page, lines of every unit") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.previewPage);
        f.form->findChild<QRadioButton*>("linesViewRadio")->setChecked(true);
        f.form->findChild<QCheckBox*>("allUnitsBox")->setChecked(true);
    });
    QTest::newRow("preview page, findings") << FormEdit([](const WindowControls& f) {
        f.PageControl1->setCurrentWidget(f.previewPage);
        f.form->findChild<QRadioButton*>("findingsViewRadio")->setChecked(true);
    });
    // Checking another button of the change-mode group makes it the group's single stop in place
    // of RadioButton2.
    QTest::newRow("RadioButton1 checked")
        << FormEdit([](const WindowControls& f) { f.RadioButton1->setChecked(true); });
    QTest::newRow("RadioButton3 checked")
        << FormEdit([](const WindowControls& f) { f.RadioButton3->setChecked(true); });
    // The characteristic list is a stop in its place whenever it is enabled.
    QTest::newRow("ComboBox1 enabled")
        << FormEdit([](const WindowControls& f) { f.ComboBox1->setEnabled(true); });
}

void FormKeyboardTest::tabGoesRoundTheStopsOfTheLayout() {
    QFETCH(FormEdit, setUp);
    // A fresh script for the dialogs, so nothing is left from an earlier row.
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    // Applied before show() so the window first appears in the row's state, with focus and
    // visibility settled by then.
    setUp(c);
    form.show();
    // Key clicks and focusWidget() need an active window; without this wait the first focus widget
    // can be null and the cycle is empty.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QStringList expected = ExpectedStops(form);
    // FocusCycle starts from the focused control, so the expected list and the initial focus must
    // both begin at Edit1 for the comparison to line up.
    QCOMPARE(expected.first(), QString("Edit1"));
    QCOMPARE(NamedOwner(QApplication::focusWidget()), QString("Edit1"));

    QCOMPARE(FocusCycle(Qt::Key_Tab), expected);
    // Shift+Tab from Edit1 visits the other stops in reverse. For stops [Edit1, A, B], the
    // backward cycle is [Edit1, B, A].
    QStringList backwards = expected.mid(1);
    std::reverse(backwards.begin(), backwards.end());
    backwards.prepend(expected.first());
    QCOMPARE(FocusCycle(Qt::Key_Backtab, Qt::ShiftModifier), backwards);
}

void FormKeyboardTest::arrowsMoveWithinTheRadioGroup_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("to");
    // RadioButton1, RadioButton2 and RadioButton3 are one group. The two end rows show that the
    // arrows stop at the ends rather than wrapping round.
    QTest::newRow("down") << "RadioButton2" << Qt::Key_Down << "RadioButton3";
    QTest::newRow("up") << "RadioButton2" << Qt::Key_Up << "RadioButton1";
    QTest::newRow("right") << "RadioButton2" << Qt::Key_Right << "RadioButton3";
    QTest::newRow("left") << "RadioButton2" << Qt::Key_Left << "RadioButton1";
    QTest::newRow("up from the first") << "RadioButton1" << Qt::Key_Up << "RadioButton1";
    QTest::newRow("down from the last") << "RadioButton3" << Qt::Key_Down << "RadioButton3";
    // The two ways the filter's conditions combine are a group of their own.
    QTest::newRow("right to all conditions") << "matchAnyRadio" << Qt::Key_Right << "matchAllRadio";
    QTest::newRow("left to any condition") << "matchAllRadio" << Qt::Key_Left << "matchAnyRadio";
    QTest::newRow("down to all conditions") << "matchAnyRadio" << Qt::Key_Down << "matchAllRadio";
    QTest::newRow("up to any condition") << "matchAllRadio" << Qt::Key_Up << "matchAnyRadio";
}

void FormKeyboardTest::arrowsMoveWithinTheRadioGroup() {
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, to);
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Found by name, so the same test serves both groups.
    auto* start = form.findChild<QRadioButton*>(from);
    c.CheckBox1->setChecked(true);  // the match is used only with the filter
    // Shows the page that holds the button, so it is visible and can take the focus.
    c.PageControl1->setCurrentWidget(start->parentWidget());
    // Checked first so it is the group's Tab stop when the arrow is pressed.
    start->setChecked(true);
    start->setFocus(Qt::TabFocusReason);

    // The arrow should move the focus and the check together to `to`.
    QTest::keyClick(start, key);
    auto* target = form.findChild<QRadioButton*>(to);
    QCOMPARE(NamedOwner(QApplication::focusWidget()), to);
    QVERIFY(target->isChecked());
    // The group is one Tab stop, now at the button the arrows moved to.
    QVERIFY(ExpectedStops(form).contains(to));
    // FocusCycle also presses Tab all the way round, so this confirms that the cycle closes on
    // `to`.
    QCOMPARE(FocusCycle(Qt::Key_Tab).first(), to);
}

void FormKeyboardTest::tabLeavesTheFactionListAndCtrlTabTypesATab() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    // The faction filter needs both the filter's switch and its own switch on before Memo1 is
    // enabled and reachable.
    c.PageControl1->setCurrentWidget(c.TabSheet1);
    c.CheckBox1->setChecked(true);
    c.CheckBox4->setChecked(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Kept to show that Tab and Shift+Tab type nothing into the list.
    const QString factions = c.Memo1->toPlainText();
    c.Memo1->setFocus(Qt::TabFocusReason);

    // Plain Tab leaves the text box instead of typing a tab character, reaching CheckBox4, the
    // next stop of GroupBox3.
    QTest::keyClick(c.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.CheckBox4);
    QTest::keyClick(c.CheckBox4, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), c.Memo1);
    QCOMPARE(c.Memo1->toPlainText(), factions);

    // With the caret at the start, the typed tab lands at the front of the text, which the
    // comparison below relies on.
    c.Memo1->moveCursor(QTextCursor::Start);
    // Ctrl+Tab types a tab into the list; the checks below show it neither moves the focus nor
    // switches the page control's page.
    QTest::keyClick(c.Memo1, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), c.Memo1);
    QCOMPARE(c.Memo1->toPlainText(), "\t" + factions);
    QCOMPARE(c.PageControl1->currentWidget(), c.TabSheet1);
}

void FormKeyboardTest::enterAndSpacePressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    // Three buttons by three keys give nine rows, named for example "BitBtn1 keypad Enter".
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
    // Unused here beyond construction; the button is found by name.
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* pushButton = form.findChild<QPushButton*>(button);
    pushButton->setFocus(Qt::TabFocusReason);
    // Counts clicked rather than checking an effect, so the test holds whatever the button does.
    QSignalSpy clicks(pushButton, &QPushButton::clicked);

    // Keypad Enter is sent with KeypadModifier, as a keypad press carries it.
    QTest::keyClick(pushButton, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Exactly one click: the key must press the button once, not zero or two times.
    QCOMPARE(clicks.size(), 1);
}

void FormKeyboardTest::focusAfterARunIsOnWhatIsLeft_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<FormEdit>("setUp");
    QTest::addColumn<bool>("focusInPath");
    QTest::addColumn<QStringList>("stops");
    QTest::addColumn<QString>("focused");
    // A setUp that changes nothing.
    const FormEdit nothing = [](const WindowControls&) {};
    // The stops after a run, with Button1 disabled and the settings under the log panel.
    const QStringList left = {"Memo2", "newConversionButton", "Button2", "languageList"};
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
    // With the log disabled it drops out of the stops, and the focus goes to "Выход" as after any
    // error.
    QTest::newRow("stopped, log disabled")
        << "bad_morale.txt" << FormEdit([](const WindowControls& f) { f.Memo2->setEnabled(false); })
        << false << QStringList{"newConversionButton", "Button2", "languageList"} << "Button2";
}

void FormKeyboardTest::focusAfterARunIsOnWhatIsLeft() {
    QFETCH(QString, fixture);
    QFETCH(FormEdit, setUp);
    QFETCH(bool, focusInPath);
    QFETCH(QStringList, stops);
    QFETCH(QString, focused);
    // The directory and the copy in it last until the test returns.
    QTemporaryDir dir;
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    setUp(c);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The run reads the copy, not the fixture itself.
    c.Edit1->setText(CopyFixture(dir, qPrintable(fixture)));
    // Attached before the run starts so that RunFinished is not missed.
    QSignalSpy finished(&form, &TForm1::RunFinished);
    if (focusInPath) {
        c.Edit1->setFocus(Qt::TabFocusReason);
        // click() presses the button without moving the focus, so the focus is still on Edit1
        // inside the group the run disables.
        c.Button1->click();
    } else {
        c.Button1->setFocus(Qt::TabFocusReason);
        // Space on the focused button starts the run as a keyboard user would.
        QTest::keyClick(c.Button1, Qt::Key_Space);
    }
    // While the run goes, the start button stops it, and has the focus.
    QCOMPARE(c.Button1->text(), QString("Остановить"));
    // In the click case the window itself has moved the focus from Edit1 to Button1.
    QCOMPARE(QApplication::focusWidget(), c.Button1);
    QVERIFY(ExpectedStops(form).contains("Button1"));
    // The run is given up to 60 seconds.
    QVERIFY(finished.wait(60000));
    QVERIFY(!c.Button1->isEnabled());

    QCOMPARE(ExpectedStops(form), stops);
    QCOMPARE(NamedOwner(QApplication::focusWidget()), focused);
    // The focus frame is checked only when the focus should be on "Выход", that is, in the error
    // rows.
    if (focused == "Button2") {
        // "Выход" shows its focus frame: the style draws it for a button with
        // the focus in a window whose focus the keyboard moves.
        QStyleOptionButton option;
        option.initFrom(c.Button2);
        QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
        QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
    }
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
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Kept to check that the path is still in Edit1 when the settings come back.
    const QString input = CopyFixture(dir, qPrintable(fixture));
    c.Edit1->setText(input);
    c.Button1->setFocus(Qt::TabFocusReason);
    QSignalSpy finished(&form, &TForm1::RunFinished);
    // The run is started by keyboard, and the test waits for it to finish.
    QTest::keyClick(c.Button1, Qt::Key_Space);
    QVERIFY(finished.wait(60000));

    // The log is focused so that Tab starts from it.
    c.Memo2->setFocus(Qt::TabFocusReason);
    // The key is sent to whatever holds the focus, which may be an inner part of the log view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.newConversionButton);
    QTest::keyClick(c.newConversionButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.Button2);
    QTest::keyClick(c.Button2, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), c.newConversionButton);

    // Space or Enter on the focused "Новое преобразование" button.
    QTest::keyClick(c.newConversionButton, key);
    QVERIFY(!c.Panel4->isVisible());
    QCOMPARE(QApplication::focusWidget(), c.Edit1);
    QCOMPARE(c.Edit1->text(), input);
    QVERIFY(c.Button1->isEnabled());
    // After the settings return, the full cycle from Edit1 must match the table again, with
    // Button1 back in it.
    const QStringList expected = ExpectedStops(form);
    QCOMPARE(expected.first(), QString("Edit1"));
    QVERIFY(expected.contains("Button1"));
    QCOMPARE(FocusCycle(Qt::Key_Tab), expected);
}

// Creates the application and runs the private slots in the order they are declared, with each
// _data slot feeding its test.
QTEST_MAIN(FormKeyboardTest)
#include "tst_form_keyboard.moc"
