/*
 * Tests how TForm1's controls map to the engine's ConversionSettings and back. Settings() reads
 * the controls into settings, and ShowSettings() puts settings into the controls. The round-trip
 * test changes one control, compares the settings, shows them in a second window, and compares a
 * sorted dump of every setting control made by SettingControls. Other tests check the window's
 * start state and the table of geometry and captions. They also check that captions fit in both
 * languages, that the pictures load, that filter switches enable what they govern, and that
 * SettingsBinding sends one Changed per write or user change.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

#include "filter_page.h"
#include "log_view.h"
#include "rule_page.h"
#include "scripted_dialogs.h"
#include "settings_binding.h"
#include "spin_edit.h"
#include "typed_lines.h"
#include "unit1.h"
#include "units/stat_catalogue.h"
#include "window_controls.h"
#include "window_language.h"

using namespace unitbatch;

using FormEdit = std::function<void(const WindowControls&)>;
using SettingsEdit = std::function<void(ConversionSettings&)>;
// Registers both callables so QTest data columns can hold them.
Q_DECLARE_METATYPE(FormEdit)
Q_DECLARE_METATYPE(SettingsEdit)

namespace {

// Finds a check box by object name through WindowControls::Find.
QCheckBox* Box(const WindowControls& f, const char* name) {
    return WindowControls::Find<QCheckBox>(*f.form, name);
}

// Finds a plain text box by object name through WindowControls::Find.
QPlainTextEdit* Memo(const WindowControls& f, const char* name) {
    return WindowControls::Find<QPlainTextEdit>(*f.form, name);
}

// The state of every control that holds a setting: check, item, number or
// lines, by the control's name.
QStringList SettingControls(const QWidget& form) {
    QStringList state;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name == "Edit1") continue;  // the path, no setting
        // Each branch's `x` lives only in that if-statement, so the four casts do not clash.
        if (const auto* x = qobject_cast<const QAbstractButton*>(w); x && x->isCheckable()) {
            state.append(name + "=" + (x->isChecked() ? "checked" : "unchecked"));
        } else if (const auto* x = qobject_cast<const QComboBox*>(w)) {
            state.append(name + "=" + QString::number(x->currentIndex()));
        } else if (const auto* x = qobject_cast<const TSpinEdit*>(w)) {
            state.append(name + "=" + QString::number(x->Value()));
        } else if (const auto* x = qobject_cast<const QPlainTextEdit*>(w)) {
            for (const std::string& line : TypedLines(x->toPlainText())) {
                state.append(name + "=" + QString::fromStdString(line));
            }
        }
    }
    // Sorting also places one text box's lines side by side in text order.
    state.sort();
    return state;
}

}  // namespace

// The window as it starts, and the settings its controls give the engine.
class FormSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void defaultsGiveTheEngineDefaults();
    void eachSettingFollowsItsControlBothWays_data();
    void eachSettingFollowsItsControlBothWays();
    void engineDefaultsBringBackTheStart();
    void bindingAnnouncesAWriteOnce();
    void wrappedFactionLineStaysOneFaction();
    void radioButtonsExcludeEachOther();
    void windowStartsFixedSizedWithItsCaption();
    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void startsOnTheChangePageWithTheLogHidden();
    void captionsShowWhole_data();
    void captionsShowWhole();
    void picturesAreCompiledIn();
    void factionListScrollsToItsLastLine();
    void filterSwitchesEnableWhatTheyGovern_data();
    void filterSwitchesEnableWhatTheyGovern();
    void filterSwitchSaysHowConditionsCombine();
    void rangesNoRowShowsStayAsWritten();

  private:
    // Passed to every form these tests build and never reset between them.
    ScriptedDialogs dialogs_;
};

void FormSettingsTest::defaultsGiveTheEngineDefaults() {
    TForm1 form(dialogs_);
    // A default-built ConversionSettings must equal what an untouched window reads.
    QVERIFY(form.Settings() == ConversionSettings{});
}

void FormSettingsTest::eachSettingFollowsItsControlBothWays_data() {
    QTest::addColumn<FormEdit>("change");
    QTest::addColumn<SettingsEdit>("expect");
    // Adds one row: `change` is applied to a fresh window, and `expect` edits default settings
    // into what that window should read.
    auto row = [](const char* name, FormEdit change, SettingsEdit expect) {
        QTest::newRow(name) << change << expect;
    };
    row(
        "CheckBox1 use filter", [](const WindowControls& f) { f.CheckBox1->setChecked(true); },
        [](ConversionSettings& s) { s.useFilter = true; });
    row(
        "RadioButton5 all conditions",
        [](const WindowControls& f) { f.matchAllRadio->setChecked(true); },
        [](ConversionSettings& s) { s.match = FilterMatch::All; });
    // Clicking all and then any leaves the defaults, so the expected edit is empty.
    row(
        "RadioButton5 clicked, then RadioButton4",
        [](const WindowControls& f) {
            f.matchAllRadio->click();
            f.matchAnyRadio->click();
        },
        [](ConversionSettings&) {});
    row(
        "CheckBox10 category filter",
        [](const WindowControls& f) { f.CheckBox10->setChecked(true); },
        [](ConversionSettings& s) { s.useCategoryFilter = true; });
    row(
        "CheckBox2 cavalry", [](const WindowControls& f) { f.CheckBox2->setChecked(false); },
        [](ConversionSettings& s) { s.categoryCavalry = false; });
    row(
        "CheckBox3 infantry", [](const WindowControls& f) { f.CheckBox3->setChecked(false); },
        [](ConversionSettings& s) { s.categoryInfantry = false; });
    row(
        "CheckBox8 siege", [](const WindowControls& f) { f.CheckBox8->setChecked(false); },
        [](ConversionSettings& s) { s.categorySiege = false; });
    row(
        "CheckBox9 handler", [](const WindowControls& f) { f.CheckBox9->setChecked(false); },
        [](ConversionSettings& s) { s.categoryHandler = false; });
    row(
        "CheckBox4 faction filter", [](const WindowControls& f) { f.CheckBox4->setChecked(true); },
        [](ConversionSettings& s) { s.useFactionFilter = true; });
    // Spaces around a name and an empty middle line are kept. The final newline adds no empty
    // name, giving three names.
    row(
        "Memo1 factions",
        [](const WindowControls& f) { f.Memo1->setPlainText(" Egypt \n\nрим\n"); },
        [](ConversionSettings& s) {
            s.factions = {" Egypt ", "", "\xd1\x80\xd0\xb8\xd0\xbc"};
        });
    // "egypt\n\n" gives two names: "egypt", then one empty name from the second newline, while the
    // final newline adds none.
    row(
        "Memo1 ending in an empty line",
        [](const WindowControls& f) { f.Memo1->setPlainText("egypt\n\n"); },
        [](ConversionSettings& s) {
            s.factions = {"egypt", ""};
        });
    // An empty box gives no factions at all, not one empty name.
    row(
        "Memo1 emptied", [](const WindowControls& f) { f.Memo1->clear(); },
        [](ConversionSettings& s) { s.factions.clear(); });
    row(
        "CheckBox5 morale range", [](const WindowControls& f) { f.CheckBox5->setChecked(true); },
        [](ConversionSettings& s) { s.useMoraleRange = true; });
    row(
        "SpinEdit1 morale from", [](const WindowControls& f) { f.SpinEdit1->SetText("-3"); },
        [](ConversionSettings& s) { s.moraleFrom = -3; });
    // The test expects a leading $ to read as hexadecimal, so "$10" gives 16.
    row(
        "SpinEdit2 morale to", [](const WindowControls& f) { f.SpinEdit2->SetText("$10"); },
        [](ConversionSettings& s) { s.moraleTo = 16; });
    row(
        "CheckBox6 cost range", [](const WindowControls& f) { f.CheckBox6->setChecked(true); },
        [](ConversionSettings& s) { s.useCostRange = true; });
    row(
        "SpinEdit3 cost from", [](const WindowControls& f) { f.SpinEdit3->SetText("250"); },
        [](ConversionSettings& s) { s.costFrom = 250; });
    // The inner space makes the text unreadable as a number, and the setting reads as 0.
    row(
        "SpinEdit4 cost to, junk", [](const WindowControls& f) { f.SpinEdit4->SetText("12 000"); },
        [](ConversionSettings& s) { s.costTo = 0; });
    row(
        "CheckBox7 turns range", [](const WindowControls& f) { f.CheckBox7->setChecked(true); },
        [](ConversionSettings& s) { s.useTurnsRange = true; });
    // Leading spaces are skipped, so "  4" gives 4.
    row(
        "SpinEdit5 turns from", [](const WindowControls& f) { f.SpinEdit5->SetText("  4"); },
        [](ConversionSettings& s) { s.turnsFrom = 4; });
    // "0x7FFFFFFF" is the largest int, 2147483647, so a hexadecimal text reaches the top of the
    // range.
    row(
        "SpinEdit6 turns to", [](const WindowControls& f) { f.SpinEdit6->SetText("0x7FFFFFFF"); },
        [](ConversionSettings& s) { s.turnsTo = 2147483647; });
    // Index 2 is the seed's third item, the turns characteristic.
    row(
        "ComboBox1 characteristic",
        [](const WindowControls& f) { f.ComboBox1->setCurrentIndex(2); },
        [](ConversionSettings& s) { s.characteristic = Characteristic::RecruitmentTurns; });
    // The list is live: the user can pick another item (a disabled box would
    // ignore the key).
    row(
        "ComboBox1 picked by keyboard",
        [](const WindowControls& f) { QTest::keyClick(f.ComboBox1, Qt::Key_Down); },
        [](ConversionSettings& s) { s.characteristic = Characteristic::Cost; });
    row(
        "ComboBox1 a stat of the catalogue",
        [](const WindowControls& f) {
            // An item past the seed's three gives the Field characteristic, with the stat the
            // catalogue gives that item.
            f.ComboBox1->setCurrentText(QStringLiteral("Броня скакуна"));
        },
        [](ConversionSettings& s) {
            s.characteristic = Characteristic::Field;
            s.field = {"stat_sec_armour", 1};
        });
    row(
        "categoryShipBox",
        [](const WindowControls& f) {
            f.form->findChild<QCheckBox*>("categoryShipBox")->setChecked(true);
        },
        [](ConversionSettings& s) { s.categoryShip = true; });
    row(
        "categoryNonCombatantBox",
        [](const WindowControls& f) {
            f.form->findChild<QCheckBox*>("categoryNonCombatantBox")->setChecked(true);
        },
        [](ConversionSettings& s) { s.categoryNonCombatant = true; });
    row(
        "classFilterBox",
        [](const WindowControls& f) { Box(f, "classFilterBox")->setChecked(true); },
        [](ConversionSettings& s) { s.useClassFilter = true; });
    row(
        "classesEdit",
        [](const WindowControls& f) { Memo(f, "classesEdit")->setPlainText("light\n Heavy\n"); },
        [](ConversionSettings& s) {
            s.classes = {"light", " Heavy"};
        });
    row(
        "attributeFilterBox",
        [](const WindowControls& f) { Box(f, "attributeFilterBox")->setChecked(true); },
        [](ConversionSettings& s) { s.useAttributeFilter = true; });
    row(
        "attributesEdit",
        [](const WindowControls& f) { Memo(f, "attributesEdit")->setPlainText("sea_faring"); },
        [](ConversionSettings& s) { s.attributes = {"sea_faring"}; });
    row(
        "nameFilterBox", [](const WindowControls& f) { Box(f, "nameFilterBox")->setChecked(true); },
        [](ConversionSettings& s) { s.useNameFilter = true; });
    row(
        "namePatternsEdit",
        [](const WindowControls& f) {
            Memo(f, "namePatternsEdit")->setPlainText("*hoplite*\n?reek");
        },
        [](ConversionSettings& s) {
            s.namePatterns = {"*hoplite*", "?reek"};
        });
    // Ticking row 1 alone gives one range over the stat its list starts on, with both bounds at 0.
    row(
        "statRangeBox1, a range of the first stat",
        [](const WindowControls& f) { Box(f, "statRangeBox1")->setChecked(true); },
        [](ConversionSettings& s) {
            s.statRanges = {{{"stat_cost", 3}, 0, 0}};
        });
    // The first row's stat and bounds all reach the one range it gives.
    row(
        "statRangeBox1 over attack from -1 to 12",
        [](const WindowControls& f) {
            Box(f, "statRangeBox1")->setChecked(true);
            WindowControls::Find<QComboBox>(*f.form, "statRangeList1")->setCurrentText("Атака");
            WindowControls::Find<TSpinEdit>(*f.form, "statRangeFromEdit1")->SetText("-1");
            WindowControls::Find<TSpinEdit>(*f.form, "statRangeToEdit1")->SetText("12");
        },
        [](ConversionSettings& s) {
            s.statRanges = {{{"stat_pri", 1}, -1, 12}};
        });
    // Row 2 is set up before row 1, yet the ranges come out in row order, row 1 first.
    row(
        "statRangeBox2 and statRangeBox1, in the rows' order",
        [](const WindowControls& f) {
            Box(f, "statRangeBox2")->setChecked(true);
            WindowControls::Find<QComboBox>(*f.form, "statRangeList2")->setCurrentText("Хиты");
            WindowControls::Find<TSpinEdit>(*f.form, "statRangeToEdit2")->SetText("2");
            Box(f, "statRangeBox1")->setChecked(true);
            WindowControls::Find<QComboBox>(*f.form, "statRangeList1")->setCurrentText("Щит");
        },
        [](ConversionSettings& s) {
            s.statRanges = {{{"stat_pri_armour", 3}, 0, 0}, {{"stat_health", 1}, 0, 2}};
        });
    row(
        "CheckBox11 rebalanced stats",
        [](const WindowControls& f) { f.rebalanceBox->setChecked(true); },
        [](ConversionSettings& s) { s.changeRebalancedStats = true; });
    row(
        "RadioButton1 absolute", [](const WindowControls& f) { f.RadioButton1->setChecked(true); },
        [](ConversionSettings& s) { s.changeMode = ChangeMode::Absolute; });
    row(
        "RadioButton3 double", [](const WindowControls& f) { f.RadioButton3->setChecked(true); },
        [](ConversionSettings& s) { s.changeMode = ChangeMode::Double; });
    // Written as -2147483647 - 1 because 2147483648 does not fit in an int, so the smallest int
    // cannot be written as a single negative literal.
    row(
        "SpinEdit7 absolute value",
        [](const WindowControls& f) { f.SpinEdit7->SetText("-2147483648"); },
        [](ConversionSettings& s) { s.absoluteValue = -2147483647 - 1; });
    // Index 3 of ComboBox2 is the subtract function.
    row(
        "ComboBox2 function", [](const WindowControls& f) { f.ComboBox2->setCurrentIndex(3); },
        [](ConversionSettings& s) { s.function = ChangeFunction::Subtract; });
    row(
        "SpinEdit8 whole part", [](const WindowControls& f) { f.SpinEdit8->SetText("7"); },
        [](ConversionSettings& s) { s.wholePart = 7; });
    row(
        "SpinEdit9 tenths", [](const WindowControls& f) { f.SpinEdit9->SetText("5"); },
        [](ConversionSettings& s) { s.tenths = 5; });
}

// A control changed gives its setting, and those settings shown in another
// window put its controls where the first one's are.
void FormSettingsTest::eachSettingFollowsItsControlBothWays() {
    QFETCH(FormEdit, change);
    QFETCH(SettingsEdit, expect);
    TForm1 form(dialogs_);
    // A temporary WindowControls is enough, because the change is applied at once.
    change(WindowControls(form));
    ConversionSettings expected;
    // Starting from the defaults, the expectation names only what the row changes.
    expect(expected);
    QVERIFY(form.Settings() == expected);

    TForm1 shown(dialogs_);
    // A second window shows the expected settings. It must read them back and match the first
    // window control for control, so ShowSettings and Settings agree with the user's edit.
    shown.ShowSettings(expected);
    QVERIFY(shown.Settings() == expected);
    QCOMPARE(SettingControls(shown), SettingControls(form));
}

// The window starts with what the engine's defaults show, and showing them
// again brings every control back to its start.
void FormSettingsTest::engineDefaultsBringBackTheStart() {
    // An untouched window, kept as the start to compare against.
    TForm1 fresh(dialogs_);
    TForm1 form(dialogs_);
    const QStringList start = SettingControls(form);
    ConversionSettings changed;
    // The chained assignment sets all three switches to true.
    changed.useFilter = changed.useCategoryFilter = changed.useFactionFilter = true;
    changed.categoryCavalry = changed.categorySiege = false;
    changed.factions = {"egypt", ""};
    changed.useMoraleRange = changed.useCostRange = changed.useTurnsRange = true;
    changed.moraleFrom = -1;
    changed.costTo = 77;
    changed.turnsFrom = 3;
    changed.match = FilterMatch::All;
    changed.characteristic = Characteristic::Cost;
    changed.changeRebalancedStats = true;
    changed.changeMode = ChangeMode::Double;
    changed.absoluteValue = 5;
    changed.function = ChangeFunction::Divide;
    changed.wholePart = 3;
    changed.tenths = 7;
    form.ShowSettings(changed);
    QVERIFY(form.Settings() == changed);
    // Makes sure the change showed, so the comparison below cannot pass without the reset doing
    // anything.
    QVERIFY(SettingControls(form) != start);

    // Showing the defaults must undo every control, including ones the engine defaults share with
    // the start.
    form.ShowSettings(ConversionSettings{});
    QCOMPARE(SettingControls(form), SettingControls(fresh));
    QVERIFY(form.Settings() == ConversionSettings{});
}

// Showing settings is one change, however many controls it changes; a
// control the user changes is one change too.
void FormSettingsTest::bindingAnnouncesAWriteOnce() {
    // The two pages are built on a bare widget without TForm1, so only the binding's own
    // signalling is counted.
    QWidget window;
    FilterPage filter(&window);
    RulePage rule(&window);
    SettingsBinding binding;
    filter.Bind(binding);
    rule.Bind(binding);
    QSignalSpy changed(&binding, &SettingsBinding::Changed);
    ConversionSettings settings;
    settings.useFilter = true;
    settings.factions = {"gauls"};
    settings.costFrom = 1;
    settings.changeMode = ChangeMode::Absolute;
    // One write changes controls on both pages, yet Changed is sent once.
    binding.Write(settings);
    QCOMPARE(changed.size(), 1);
    QVERIFY(binding.Read() == settings);

    // Each user change sends one Changed, the count rising by one.
    window.findChild<QCheckBox*>("CheckBox10")->setChecked(true);
    QCOMPARE(changed.size(), 2);
    // Checking RadioButton3 also unchecks the previously checked button, yet it counts as one
    // change.
    window.findChild<QRadioButton*>("RadioButton3")->setChecked(true);
    QCOMPARE(changed.size(), 3);
    settings.useCategoryFilter = true;
    settings.changeMode = ChangeMode::Double;
    QVERIFY(binding.Read() == settings);
}

void FormSettingsTest::wrappedFactionLineStaysOneFaction() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    c.PageControl1->setCurrentWidget(c.TabSheet1);
    form.show();
    // Exposed, so the text box has a width to wrap at.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const std::string longName =
        "free_cities_of_the_northern_coast and_the_islands_beyond_the_strait of_the_west";
    c.Memo1->setPlainText(QString::fromStdString("egypt\n" + longName + "\n"));
    // Lets the document lay the text out before the block's layout is read.
    QCoreApplication::processEvents();

    // The box shows the long name on more than one line...
    const QTextBlock block = c.Memo1->document()->findBlockByNumber(1);
    QVERIFY(block.layout() != nullptr);
    QVERIFY2(block.layout()->lineCount() > 1, "the long name should wrap on screen");
    // ...but it is still one faction name.
    const std::vector<std::string> expected{"egypt", longName};
    // Wrapping is only how the box shows the line: the settings still hold two names.
    QCOMPARE(form.Settings().factions, expected);
}

void FormSettingsTest::radioButtonsExcludeEachOther() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    // A click on one button of the group clears the other two.
    QTest::mouseClick(c.RadioButton3, Qt::LeftButton);
    QVERIFY(c.RadioButton3->isChecked());
    QVERIFY(!c.RadioButton1->isChecked());
    QVERIFY(!c.RadioButton2->isChecked());
    // The click also reaches the settings as the Double mode.
    QVERIFY(form.Settings().changeMode == ChangeMode::Double);
}

void FormSettingsTest::windowStartsFixedSizedWithItsCaption() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    QCOMPARE(form.windowTitle(), QString("Свойства отрядов - пакетный редактор UnitBatch v0.1"));
    // The window is fixed at 697 by 566; an equal minimum and maximum keep the user from resizing
    // it.
    QCOMPARE(form.size(), QSize(697, 566));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    // Minimize and close buttons are offered, and maximize is not.
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void FormSettingsTest::controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    // One row per control: object name, parent's object name, geometry in the parent, and the text
    // TextOf reads.
    const struct {
        const char* name;
        const char* parent;
        QRect geometry;
        const char* text;
    } rows[] = {
        {"GroupBox1", "Form1", {232, 8, 457, 137}, " Файл и характеристика "},
        {"Edit1", "GroupBox1", {16, 40, 345, 21}, ""},
        {"BitBtn1", "GroupBox1", {368, 40, 75, 25}, "Обзор..."},
        {"ComboBox1", "GroupBox1", {16, 96, 345, 21}, "Боевой дух"},
        {"rebalanceBox",
         "GroupBox1",
         {16, 118, 345, 17},
         "Также изменять rebalance_statblock (Remastered)"},
        {"PageControl1", "Form1", {8, 176, 681, 353}, ""},
        {"GroupBox2", "TabSheet1", {8, 48, 321, 97}, " По категории "},
        {"CheckBox2", "GroupBox2", {16, 48, 97, 17}, "Cavalry"},
        {"CheckBox3", "GroupBox2", {16, 72, 97, 17}, "Infantry"},
        {"CheckBox8", "GroupBox2", {128, 48, 97, 17}, "Siege"},
        {"CheckBox9", "GroupBox2", {128, 72, 97, 17}, "Handler"},
        {"CheckBox10", "GroupBox2", {16, 24, 217, 17}, "Использовать фильтр по категории"},
        {"categoryShipBox", "GroupBox2", {226, 48, 92, 17}, "Ship"},
        {"categoryNonCombatantBox", "GroupBox2", {226, 72, 92, 17}, "Non_combatant"},
        {"GroupBox3", "TabSheet1", {336, 48, 329, 273}, " По фракциям "},
        {"Memo1", "GroupBox3", {8, 80, 313, 185}, ""},
        {"CheckBox4", "GroupBox3", {8, 24, 225, 17}, "Использовать фильтр по фракциям"},
        {"GroupBox4", "TabSheet1", {8, 152, 321, 169}, " По изменяемому параметру "},
        {"Panel1", "GroupBox4", {8, 24, 297, 41}, ""},
        {"SpinEdit1", "Panel1", {8, 8, 57, 22}, "2"},
        {"SpinEdit2", "Panel1", {232, 8, 57, 22}, "16"},
        {"CheckBox5", "Panel1", {109, 10, 76, 17}, "Боевой дух"},
        {"Panel2", "GroupBox4", {8, 72, 297, 41}, ""},
        {"SpinEdit3", "Panel2", {8, 8, 57, 22}, "100"},
        {"SpinEdit4", "Panel2", {232, 8, 57, 22}, "3000"},
        {"CheckBox6", "Panel2", {109, 10, 60, 17}, "Цена"},
        {"Panel3", "GroupBox4", {8, 120, 297, 41}, ""},
        {"SpinEdit5", "Panel3", {8, 8, 57, 22}, "1"},
        {"SpinEdit6", "Panel3", {232, 8, 57, 22}, "10"},
        {"CheckBox7", "Panel3", {109, 10, 84, 17}, "Ходы найма"},
        // The switch keeps its words; the row under it says how conditions combine.
        {"CheckBox1",
         "TabSheet1",
         {8, 16, 593, 17},
         "Использовать фильтр (изменения затронут только юниты, удовлетворяющие одному условию "
         "фильтрации)"},
        {"matchAnyRadio", "TabSheet1", {236, 31, 121, 17}, "любому условию"},
        {"matchAllRadio", "TabSheet1", {364, 31, 121, 17}, "всем условиям"},
        {"RadioButton1",
         "TabSheet2",
         {16, 16, 265, 17},
         "Изменить значение на (абсолютное значение)"},
        {"SpinEdit7", "TabSheet2", {302, 12, 121, 22}, "10"},
        {"GroupBox5",
         "TabSheet2",
         {16, 48, 641, 105},
         "                                              "},
        {"ComboBox2", "GroupBox5", {16, 40, 377, 21}, "Умножить на коэффицент (с округлением)"},
        {"SpinEdit8", "GroupBox5", {400, 40, 65, 22}, "2"},
        {"SpinEdit9", "GroupBox5", {480, 40, 57, 22}, "0"},
        {"RadioButton2", "TabSheet2", {16, 46, 145, 17}, "Изменить по функции:"},
        {"RadioButton3", "TabSheet2", {16, 168, 113, 17}, "Увеличить вдвое"},
        {"factionsFromFileButton", "GroupBox3", {212, 20, 109, 25}, "Фракции из файла"},
        {"classGroup", "conditionsPage", {8, 8, 213, 153}, " По классу "},
        {"classFilterBox", "classGroup", {8, 22, 197, 17}, "Использовать фильтр по классу"},
        {"classesEdit", "classGroup", {8, 58, 197, 87}, ""},
        {"attributeGroup", "conditionsPage", {229, 8, 213, 153}, " По атрибутам "},
        {"attributeFilterBox",
         "attributeGroup",
         {8, 22, 197, 17},
         "Использовать фильтр по атрибутам"},
        {"attributesEdit", "attributeGroup", {8, 58, 197, 87}, ""},
        {"nameGroup", "conditionsPage", {450, 8, 215, 153}, " По имени юнита "},
        {"nameFilterBox", "nameGroup", {8, 22, 199, 17}, "Использовать фильтр по имени"},
        {"namePatternsEdit", "nameGroup", {8, 58, 199, 87}, ""},
        {"statRangeGroup", "conditionsPage", {8, 168, 657, 153}, " По характеристике из списка "},
        {"statRangeBox1", "statRangeGroup", {16, 26, 110, 17}, "Использовать"},
        {"statRangeFromEdit1", "statRangeGroup", {134, 24, 57, 22}, "0"},
        {"statRangeList1", "statRangeGroup", {225, 24, 300, 22}, "Содержание"},
        {"statRangeToEdit1", "statRangeGroup", {559, 24, 57, 22}, "0"},
        {"statRangeBox3", "statRangeGroup", {16, 94, 110, 17}, "Использовать"},
        {"statRangeToEdit3", "statRangeGroup", {559, 92, 57, 22}, "0"},
        {"rulesList", "rulesPage", {8, 26, 519, 200}, ""},
        {"addRuleButton", "rulesPage", {535, 26, 130, 25}, "Добавить"},
        {"removeRuleButton", "rulesPage", {535, 57, 130, 25}, "Удалить"},
        {"moveRuleUpButton", "rulesPage", {535, 88, 130, 25}, "Вверх"},
        {"moveRuleDownButton", "rulesPage", {535, 119, 130, 25}, "Вниз"},
        {"defaultSettingsButton", "rulesPage", {535, 201, 130, 25}, "Настройки по умолчанию"},
        {"openRecipeButton", "rulesPage", {8, 236, 150, 25}, "Открыть рецепт…"},
        {"saveRecipeButton", "rulesPage", {166, 236, 150, 25}, "Сохранить рецепт…"},
        {"clampBox", "rulesPage", {8, 272, 519, 17}, "Не выходить за пределы игры"},
        {"previewPanel", "previewPage", {0, 0, 673, 288}, ""},
        {"unitsViewRadio", "previewPanel", {8, 34, 90, 17}, "Юниты"},
        {"linesViewRadio", "previewPanel", {100, 34, 90, 17}, "Строки"},
        {"findingsViewRadio", "previewPanel", {192, 34, 150, 17}, "Замечания"},
        {"allUnitsBox",
         "previewPanel",
         {350, 34, 315, 17},
         "строки всех юнитов, не только выбранного"},
        {"previewViews", "previewPanel", {8, 54, 657, 232}, ""},
        {"previewWindowButton", "previewPage", {8, 292, 190, 25}, "Открыть в отдельном окне"},
        {"saveTableButton", "previewPage", {520, 292, 145, 25}, "Сохранить таблицу…"},
        {"newConversionButton", "Panel4", {520, 40, 153, 25}, "Новое преобразование"},
        {"Button1", "Form1", {8, 536, 225, 25}, "Приступить к преобразованию"},
        {"Button2", "Form1", {616, 536, 75, 25}, "Выход"},
        {"ScrollBox1", "Form1", {8, 8, 217, 137}, ""},
        {"languageList", "Form1", {484, 537, 121, 22}, "Русский"},
        {"Panel4", "Form1", {8, 152, 681, 377}, ""},
        {"Memo2", "Panel4", {8, 72, 665, 297}, ""},
        // Labels keep their place and grow to fit their text.
        {"Label1",
         "GroupBox1",
         {16, 24, 317, 13},
         "Полное имя файла для преобразования  (export_descr_unit.txt):"},
        {"Label2", "GroupBox1", {16, 80, 187, 13}, "Изменяемая характеристика юнита:"},
        {"Label3",
         "GroupBox3",
         {8, 56, 270, 13},
         "Фракции, на которые распространяется изменение:"},
        {"Label7", "Panel1", {80, 8, 137, 19}, "<=                 <="},
        {"Label8", "Panel2", {80, 8, 137, 19}, "<=                 <="},
        {"Label9", "Panel3", {80, 8, 137, 19}, "<=                 <="},
        {"Label4", "GroupBox5", {400, 24, 33, 13}, "Целых"},
        {"Label5", "GroupBox5", {480, 24, 45, 13}, "Десятых"},
        {"Label6", "Panel4", {8, 8, 109, 13}, "Лог преобразования:"},
        {"Label10", "Panel4", {8, 32, 48, 13}, "Анализ:"},
        {"languageLabel", "Form1", {384, 540, 96, 17}, "Язык:"},
        {"matchLabel", "TabSheet1", {25, 33, 180, 13}, "Юнит проходит, если удовлетворяет:"},
        {"rulesLabel",
         "rulesPage",
         {8, 8, 519, 13},
         "Правила рецепта: каждый юнит проходит их по порядку"},
        {"previewSummary",
         "previewPanel",
         {8, 4, 657, 28},
         "Укажите файл: здесь появятся его юниты и то, что с ними сделает преобразование"},
    };
    // Each row is named after its control, so a failure names it.
    for (const auto& r : rows) {
        QTest::newRow(r.name) << QString(r.name) << QString(r.parent) << r.geometry
                              << QString(r.text);
    }
}

namespace {

// The caption a control shows, by its kind: a group box's title, a button's or label's text, a
// line edit's text, a combo box's current item, a spin edit's text. Any other widget, such as a
// panel or a text box, gives an empty string, so the table gives those "".
QString TextOf(QWidget* w) {
    if (auto* x = qobject_cast<QGroupBox*>(w)) return x->title();
    if (auto* x = qobject_cast<QAbstractButton*>(w)) return x->text();
    if (auto* x = qobject_cast<QLabel*>(w)) return x->text();
    if (auto* x = qobject_cast<QLineEdit*>(w)) return x->text();
    if (auto* x = qobject_cast<QComboBox*>(w)) return x->currentText();
    if (auto* x = qobject_cast<TSpinEdit*>(w)) return x->Text();
    return QString();
}

}  // namespace

void FormSettingsTest::controlsSitWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    TForm1 form(dialogs_);
    const WindowControls c(form);
    // Missing names fail at the QVERIFY below rather than crashing on a null pointer.
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // The parent is checked by object name, so a control on a page has the page's name, such as
    // "TabSheet1".
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // Labels keep their top-left but may grow to fit their text, so only a lower bound is checked
    // on their size; every other control must match exactly.
    if (qobject_cast<QLabel*>(control)) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QVERIFY(control->width() >= geometry.width());
        QVERIFY(control->height() >= geometry.height());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    // An empty text in the table means that TextOf reads nothing from the control.
    QCOMPARE(TextOf(control), text);
}

void FormSettingsTest::startsOnTheChangePageWithTheLogHidden() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window opens on the third page, the change function.
    QCOMPARE(c.PageControl1->currentWidget(), c.TabSheet2);
    QCOMPARE(c.PageControl1->tabText(0), QString("Фильтр"));
    QCOMPARE(c.PageControl1->tabText(1), QString("Ещё условия"));
    QCOMPARE(c.PageControl1->tabText(2), QString("Функция изменения параметра"));
    QCOMPARE(c.PageControl1->tabText(3), QString("Правила"));
    QCOMPARE(c.PageControl1->tabText(4), QString("Предпросмотр"));
    QCOMPARE(c.PageControl1->count(), 5);
    QVERIFY(!c.Panel4->isVisible());
    QVERIFY(c.GroupBox1->isEnabled());
    QVERIFY(c.Button1->isEnabled());
    QVERIFY(c.Button2->isEnabled());
    QVERIFY(c.ComboBox1->isEnabled());
    QVERIFY(!c.ComboBox1->isEditable());
    // The characteristic list starts on its first item, the morale.
    QCOMPARE(c.ComboBox1->currentIndex(), 0);
    // The seed's three first, then the rest of the catalogue.
    QCOMPARE(c.ComboBox1->itemText(0), QString("Боевой дух"));
    QCOMPARE(c.ComboBox1->itemText(1), QString("Цена (кампания и пользовательская битва)"));
    QCOMPARE(c.ComboBox1->itemText(2), QString("Скорость найма (ходов)"));
    QCOMPARE(c.ComboBox1->itemText(3), QString("Содержание"));
    // The list holds the whole catalogue, with one item per stat.
    QCOMPARE(c.ComboBox1->count(), static_cast<int>(StatCatalogue().size()));
    // Four change functions.
    QCOMPARE(c.ComboBox2->count(), 4);
    QVERIFY(c.RadioButton2->isChecked());
    QVERIFY(c.matchAnyRadio->isChecked());
    QVERIFY(!c.matchAllRadio->isChecked());
    QVERIFY(!c.rebalanceBox->isChecked());
    // The log starts empty.
    QVERIFY(c.Memo2->Lines().isEmpty());
    // The focus starts in the path.
    QCOMPARE(QApplication::focusWidget(), c.Edit1);
}

void FormSettingsTest::captionsShowWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("Russian") << WindowLanguage::kRussian;
    QTest::newRow("English") << WindowLanguage::kEnglish;
}

// Every caption of a button or label fits its control, in the fonts of the
// system the tests run on (under Wine those of Windows' look): where the
// place is fixed, the font narrows; labels grow.
void FormSettingsTest::captionsShowWhole() {
    QFETCH(QString, language);
    TForm1 form(dialogs_);
    // The captions are checked after the language is switched, as the user would see them.
    form.SetLanguage(language);
    QStringList cut;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        const auto* label = qobject_cast<const QLabel*>(w);
        // Only buttons and labels with a caption are checked; every other widget is skipped.
        if (!(button && !button->text().isEmpty()) && !(label && !label->text().isEmpty())) {
            continue;
        }
        // What the caption takes: a wrapped label's height at its width; a
        // push button's caption and picture inside the style's margins; any
        // other control's size hint.
        QSize needed = w->sizeHint();
        // A word-wrapped label's height is what it needs at its present width, not at its
        // preferred one.
        if (label && label->wordWrap()) needed = {w->width(), label->heightForWidth(w->width())};
        if (const auto* push = qobject_cast<const QPushButton*>(w)) {
            const QStyle* style = push->style();
            // A push button's width needed is its caption's advance, plus the icon's width when it
            // has one, plus the style's button margin. A caption that the narrowed font fits
            // within the fixed place then passes.
            needed.setWidth(push->fontMetrics().horizontalAdvance(push->text()) +
                            (push->icon().isNull() ? 0 : push->iconSize().width()) +
                            style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push));
        }
        // Heights: a button's place is as high as its seed; only labels grow.
        if (needed.width() > w->width() || (label && needed.height() > w->height())) {
            // Records the control, its caption, the size needed and the size it has, so one
            // failure lists every clipped caption.
            cut.append(QString("%1 '%2': %3x%4 for %5x%6")
                           .arg(w->objectName(), button ? button->text() : label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(w->width())
                           .arg(w->height()));
        }
    }
    // Fails once, with every clipped caption joined into the message.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

void FormSettingsTest::picturesAreCompiledIn() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    // The picture must load from the compiled-in resources and be shown at full size.
    const QPixmap picture = c.Image1->pixmap();
    QVERIFY2(!picture.isNull(), "the JPEG picture did not load");
    QCOMPARE(picture.size(), QSize(210, 130));
    QCOMPARE(c.Image1->geometry(), QRect(1, 1, 210, 130));

    // The folder icon is drawn at 14 by 14 to read its pixels.
    const QImage folder = c.BitBtn1->icon().pixmap(QSize(14, 14)).toImage();
    QCOMPARE(folder.size(), QSize(14, 14));
    QCOMPARE(folder.pixelColor(0, 0).alpha(), 0);  // olive background, masked out
    // A pixel of the folder's outline is black.
    QCOMPARE(folder.pixelColor(0, 5), QColor(Qt::black));
}

void FormSettingsTest::factionListScrollsToItsLastLine() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    c.PageControl1->setCurrentWidget(c.TabSheet1);
    // Both switches on, so the faction list is enabled and can be scrolled by keyboard.
    c.CheckBox1->setChecked(true);
    c.CheckBox4->setChecked(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPlainTextEdit* memo = c.Memo1;
    // The list and its scroll bar lie inside the group box, which cuts off
    // whatever runs past its edges.
    QVERIFY(c.GroupBox3->rect().contains(memo->geometry()));
    QVERIFY(c.GroupBox3->rect().contains(
        memo->verticalScrollBar()->geometry().translated(memo->pos())));

    memo->setFocus();
    // Ctrl+End moves the caret to the end of the default list, whose last line is "slave".
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().block().text(), QString("slave"));
    // The last line, caret and all, is on screen: in the list's view and in
    // its group box.
    const QRect caret = memo->cursorRect();
    QVERIFY(memo->viewport()->rect().contains(caret));
    // The caret's rectangle is mapped from the viewport into group box coordinates to check it is
    // not cut off by the box.
    const QRect caretInBox(memo->viewport()->mapTo(c.GroupBox3, caret.topLeft()), caret.size());
    QVERIFY(c.GroupBox3->rect().contains(caretInBox));
}

// On the filter page a switch that is off disables what it governs: the
// filter's switch everything else on the page, each group's switch its
// boxes, each range's check box its two spin boxes. A control under two
// switches is enabled only while both are on. The settings stay as they are.
void FormSettingsTest::filterSwitchesEnableWhatTheyGovern_data() {
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QStringList>("governed");
    QTest::newRow("categories") << "CheckBox10"
                                << QStringList{"CheckBox2",       "CheckBox3",
                                               "CheckBox8",       "CheckBox9",
                                               "categoryShipBox", "categoryNonCombatantBox"};
    QTest::newRow("factions") << "CheckBox4" << QStringList{"Memo1", "factionsFromFileButton"};
    QTest::newRow("morale range") << "CheckBox5" << QStringList{"SpinEdit1", "SpinEdit2"};
    QTest::newRow("cost range") << "CheckBox6" << QStringList{"SpinEdit3", "SpinEdit4"};
    QTest::newRow("turns range") << "CheckBox7" << QStringList{"SpinEdit5", "SpinEdit6"};
    QTest::newRow("classes") << "classFilterBox" << QStringList{"classesEdit"};
    QTest::newRow("attributes") << "attributeFilterBox" << QStringList{"attributesEdit"};
    QTest::newRow("name patterns") << "nameFilterBox" << QStringList{"namePatternsEdit"};
    // Three rows, one per stat-range row, each with its switch and the three controls it governs.
    for (const char* n : {"1", "2", "3"}) {
        QTest::addRow("stat range %s", n)
            << QString("statRangeBox") + n
            << QStringList{QString("statRangeFromEdit") + n, QString("statRangeList") + n,
                           QString("statRangeToEdit") + n};
    }
}

void FormSettingsTest::filterSwitchesEnableWhatTheyGovern() {
    QFETCH(QString, switchName);
    QFETCH(QStringList, governed);
    TForm1 form(dialogs_);
    const WindowControls c(form);
    auto* on = form.findChild<QCheckBox*>(switchName);
    // True only if every named control is enabled. disabled is true only if every named control is
    // disabled, so for a mixed list both are false.
    const auto enabled = [&](const QStringList& names) {
        for (const QString& name : names) {
            if (!form.findChild<QWidget*>(name)->isEnabled()) return false;
        }
        return true;
    };
    const auto disabled = [&](const QStringList& names) {
        for (const QString& name : names) {
            if (form.findChild<QWidget*>(name)->isEnabled()) return false;
        }
        return true;
    };
    // Everything under the filter's switch, the match row included.
    const QStringList underFilter = {
        "matchLabel",    "matchAnyRadio", "matchAllRadio", "CheckBox10",     "CheckBox4",
        "CheckBox5",     "CheckBox6",     "CheckBox7",     "classFilterBox", "attributeFilterBox",
        "nameFilterBox", "statRangeBox1", "statRangeBox2", "statRangeBox3"};
    // The filter's own switch is always usable, and what it governs starts disabled.
    QVERIFY(c.CheckBox1->isEnabled());
    QVERIFY(disabled(underFilter));
    QVERIFY(disabled(governed));

    c.CheckBox1->setChecked(true);
    QVERIFY(enabled(underFilter));
    // The filter alone does not enable controls under a group's switch while that switch is off.
    QVERIFY(disabled(governed));
    // Clicked near its left edge and mid-height, so the mouse toggles it as a user would.
    QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(6, on->height() / 2));
    QVERIFY(on->isChecked());
    QVERIFY(enabled(governed));

    // Turning the filter off disables the governed controls again, and the group switch keeps its
    // check.
    c.CheckBox1->setChecked(false);
    QVERIFY(disabled(underFilter));
    QVERIFY(disabled(governed));
    QVERIFY(on->isChecked());
    // Turning the filter back on restores them, since the group switch is still on.
    c.CheckBox1->setChecked(true);
    QVERIFY(enabled(governed));
    // The group switch alone disables them again.
    on->setChecked(false);
    QVERIFY(disabled(governed));

    // Only what can be used changes; what the controls hold does not.
    ConversionSettings expected;
    expected.useFilter = true;
    QVERIFY(form.Settings() == expected);
}

// With "всем условиям" the filter's switch says that a unit must meet all
// of them; with "любому условию" it has its own words again.
void FormSettingsTest::filterSwitchSaysHowConditionsCombine() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    const QString one =
        "Использовать фильтр (изменения затронут только юниты, удовлетворяющие одному условию "
        "фильтрации)";
    QCOMPARE(c.CheckBox1->text(), one);
    c.CheckBox1->setChecked(true);
    // A mouse click on "всем условиям", as the user picks it.
    QTest::mouseClick(c.matchAllRadio, Qt::LeftButton, {},
                      QPoint(6, c.matchAllRadio->height() / 2));
    QCOMPARE(c.CheckBox1->text(),
             QString("Использовать фильтр (изменения затронут только юниты, удовлетворяющие всем "
                     "условиям фильтрации)"));
    // The longer caption keeps the switch's place and size.
    QCOMPARE(c.CheckBox1->geometry(), QRect(8, 16, 593, 17));
    // Setting any condition again restores the original words.
    c.matchAnyRadio->setChecked(true);
    QCOMPARE(c.CheckBox1->text(), one);
    // Showing a rule shows its words too.
    ConversionSettings all;
    all.match = FilterMatch::All;
    // ShowSettings with the all match must change the caption as the click does.
    form.ShowSettings(all);
    QVERIFY(c.CheckBox1->text().contains("всем условиям"));
}

// Ranges that the rows cannot show (past the last row, or over a stat outside
// the list) stay as they were; once the rows change, the rows' ranges come
// first.
void FormSettingsTest::rangesNoRowShowsStayAsWritten() {
    TForm1 form(dialogs_);
    ConversionSettings settings;
    settings.useFilter = true;
    // Five ranges for three rows. The rows take the ranges their lists can show, in order:
    // stat_pri 1, stat_health 1 and stat_pri_armour 1. No row takes the first range, and the last
    // comes after the rows are full, so both are held as written.
    settings.statRanges = {{{"stat_pri", 9}, 1, 2},
                           {{"stat_pri", 1}, 3, 4},
                           {{"stat_health", 1}, 1, 1},
                           {{"stat_pri_armour", 1}, 5, 6},
                           {{"stat_mount", 1}, 7, 8}};
    form.ShowSettings(settings);
    // Held ranges come back in their written places while no row has changed.
    QVERIFY(form.Settings() == settings);
    QCOMPARE(WindowControls::Find<QComboBox>(form, "statRangeList3")->currentText(),
             QString("Броня"));

    // Unticking row 2 drops its range. The rows' ranges, row 1 then row 3, now come first,
    // followed by the held ranges in their written order.
    WindowControls::Find<QCheckBox>(form, "statRangeBox2")->setChecked(false);
    const std::vector<StatRange> expected = {{{"stat_pri", 1}, 3, 4},
                                             {{"stat_pri_armour", 1}, 5, 6},
                                             {{"stat_pri", 9}, 1, 2},
                                             {{"stat_mount", 1}, 7, 8}};
    QVERIFY(form.Settings().statRanges == expected);
}

// Creates the application and runs the private slots in declaration order.
QTEST_MAIN(FormSettingsTest)
#include "tst_form_settings.moc"
