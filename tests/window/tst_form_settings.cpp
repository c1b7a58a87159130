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
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

#include "form_settings.h"
#include "log_view.h"
#include "scripted_dialogs.h"
#include "spin_edit.h"
#include "unit1.h"
#include "units/stat_catalogue.h"

using namespace unitbatch;

using FormEdit = std::function<void(TForm1&)>;
using SettingsEdit = std::function<void(ConversionSettings&)>;
Q_DECLARE_METATYPE(FormEdit)
Q_DECLARE_METATYPE(SettingsEdit)

// The window as it starts, and the settings its controls give the engine.
class FormSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void defaultsGiveTheEngineDefaults();
    void eachSettingFollowsItsControl_data();
    void eachSettingFollowsItsControl();
    void wrappedFactionLineStaysOneFaction();
    void radioButtonsExcludeEachOther();
    void windowStartsFixedSizedWithItsCaption();
    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void startsOnTheChangePageWithTheLogHidden();
    void picturesAreCompiledIn();
    void factionListScrollsToItsLastLine();
    void filterSwitchesEnableWhatTheyGovern_data();
    void filterSwitchesEnableWhatTheyGovern();

  private:
    ScriptedDialogs dialogs_;
};

void FormSettingsTest::defaultsGiveTheEngineDefaults() {
    TForm1 form(dialogs_);
    QVERIFY(ReadSettings(form) == ConversionSettings{});
}

void FormSettingsTest::eachSettingFollowsItsControl_data() {
    QTest::addColumn<FormEdit>("change");
    QTest::addColumn<SettingsEdit>("expect");
    auto row = [](const char* name, FormEdit change, SettingsEdit expect) {
        QTest::newRow(name) << change << expect;
    };
    row(
        "CheckBox1 use filter", [](TForm1& f) { f.CheckBox1->setChecked(true); },
        [](ConversionSettings& s) { s.useFilter = true; });
    row(
        "RadioButton5 all conditions", [](TForm1& f) { f.RadioButton5->setChecked(true); },
        [](ConversionSettings& s) { s.match = FilterMatch::All; });
    row(
        "RadioButton5 clicked, then RadioButton4",
        [](TForm1& f) {
            f.RadioButton5->click();
            f.RadioButton4->click();
        },
        [](ConversionSettings&) {});
    row(
        "CheckBox10 category filter", [](TForm1& f) { f.CheckBox10->setChecked(true); },
        [](ConversionSettings& s) { s.useCategoryFilter = true; });
    row(
        "CheckBox2 cavalry", [](TForm1& f) { f.CheckBox2->setChecked(false); },
        [](ConversionSettings& s) { s.categoryCavalry = false; });
    row(
        "CheckBox3 infantry", [](TForm1& f) { f.CheckBox3->setChecked(false); },
        [](ConversionSettings& s) { s.categoryInfantry = false; });
    row(
        "CheckBox8 siege", [](TForm1& f) { f.CheckBox8->setChecked(false); },
        [](ConversionSettings& s) { s.categorySiege = false; });
    row(
        "CheckBox9 handler", [](TForm1& f) { f.CheckBox9->setChecked(false); },
        [](ConversionSettings& s) { s.categoryHandler = false; });
    row(
        "CheckBox4 faction filter", [](TForm1& f) { f.CheckBox4->setChecked(true); },
        [](ConversionSettings& s) { s.useFactionFilter = true; });
    row(
        "Memo1 factions", [](TForm1& f) { f.Memo1->setPlainText(" Egypt \n\nрим\n"); },
        [](ConversionSettings& s) {
            s.factions = {" Egypt ", "", "\xd1\x80\xd0\xb8\xd0\xbc"};
        });
    row(
        "Memo1 emptied", [](TForm1& f) { f.Memo1->clear(); },
        [](ConversionSettings& s) { s.factions.clear(); });
    row(
        "CheckBox5 morale range", [](TForm1& f) { f.CheckBox5->setChecked(true); },
        [](ConversionSettings& s) { s.useMoraleRange = true; });
    row(
        "SpinEdit1 morale from", [](TForm1& f) { f.SpinEdit1->SetText("-3"); },
        [](ConversionSettings& s) { s.moraleFrom = -3; });
    row(
        "SpinEdit2 morale to", [](TForm1& f) { f.SpinEdit2->SetText("$10"); },
        [](ConversionSettings& s) { s.moraleTo = 16; });
    row(
        "CheckBox6 cost range", [](TForm1& f) { f.CheckBox6->setChecked(true); },
        [](ConversionSettings& s) { s.useCostRange = true; });
    row(
        "SpinEdit3 cost from", [](TForm1& f) { f.SpinEdit3->SetText("250"); },
        [](ConversionSettings& s) { s.costFrom = 250; });
    row(
        "SpinEdit4 cost to, junk", [](TForm1& f) { f.SpinEdit4->SetText("12 000"); },
        [](ConversionSettings& s) { s.costTo = 0; });
    row(
        "CheckBox7 turns range", [](TForm1& f) { f.CheckBox7->setChecked(true); },
        [](ConversionSettings& s) { s.useTurnsRange = true; });
    row(
        "SpinEdit5 turns from", [](TForm1& f) { f.SpinEdit5->SetText("  4"); },
        [](ConversionSettings& s) { s.turnsFrom = 4; });
    row(
        "SpinEdit6 turns to", [](TForm1& f) { f.SpinEdit6->SetText("0x7FFFFFFF"); },
        [](ConversionSettings& s) { s.turnsTo = 2147483647; });
    row(
        "ComboBox1 characteristic", [](TForm1& f) { f.ComboBox1->setCurrentIndex(2); },
        [](ConversionSettings& s) { s.characteristic = Characteristic::RecruitmentTurns; });
    // The list is live: the user can pick another item (a disabled box would
    // ignore the key).
    row(
        "ComboBox1 picked by keyboard",
        [](TForm1& f) { QTest::keyClick(f.ComboBox1, Qt::Key_Down); },
        [](ConversionSettings& s) { s.characteristic = Characteristic::Cost; });
    row(
        "ComboBox1 a stat of the catalogue",
        [](TForm1& f) { f.ComboBox1->setCurrentText(QStringLiteral("Броня скакуна")); },
        [](ConversionSettings& s) {
            s.characteristic = Characteristic::Field;
            s.field = {"stat_sec_armour", 1};
        });
    row(
        "categoryShipBox", [](TForm1& f) { f.categoryShipBox_->setChecked(true); },
        [](ConversionSettings& s) { s.categoryShip = true; });
    row(
        "categoryNonCombatantBox", [](TForm1& f) { f.categoryNonCombatantBox_->setChecked(true); },
        [](ConversionSettings& s) { s.categoryNonCombatant = true; });
    row(
        "CheckBox11 rebalanced stats", [](TForm1& f) { f.CheckBox11->setChecked(true); },
        [](ConversionSettings& s) { s.changeRebalancedStats = true; });
    row(
        "RadioButton1 absolute", [](TForm1& f) { f.RadioButton1->setChecked(true); },
        [](ConversionSettings& s) { s.changeMode = ChangeMode::Absolute; });
    row(
        "RadioButton3 double", [](TForm1& f) { f.RadioButton3->setChecked(true); },
        [](ConversionSettings& s) { s.changeMode = ChangeMode::Double; });
    row(
        "SpinEdit7 absolute value", [](TForm1& f) { f.SpinEdit7->SetText("-2147483648"); },
        [](ConversionSettings& s) { s.absoluteValue = -2147483647 - 1; });
    row(
        "ComboBox2 function", [](TForm1& f) { f.ComboBox2->setCurrentIndex(3); },
        [](ConversionSettings& s) { s.function = ChangeFunction::Subtract; });
    row(
        "SpinEdit8 whole part", [](TForm1& f) { f.SpinEdit8->SetText("7"); },
        [](ConversionSettings& s) { s.wholePart = 7; });
    row(
        "SpinEdit9 tenths", [](TForm1& f) { f.SpinEdit9->SetText("5"); },
        [](ConversionSettings& s) { s.tenths = 5; });
}

void FormSettingsTest::eachSettingFollowsItsControl() {
    QFETCH(FormEdit, change);
    QFETCH(SettingsEdit, expect);
    TForm1 form(dialogs_);
    change(form);
    ConversionSettings expected;
    expect(expected);
    QVERIFY(ReadSettings(form) == expected);
}

void FormSettingsTest::wrappedFactionLineStaysOneFaction() {
    TForm1 form(dialogs_);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const std::string longName =
        "free_cities_of_the_northern_coast and_the_islands_beyond_the_strait of_the_west";
    form.Memo1->setPlainText(QString::fromStdString("egypt\n" + longName + "\n"));
    QCoreApplication::processEvents();

    // The box shows the long name on more than one line...
    const QTextBlock block = form.Memo1->document()->findBlockByNumber(1);
    QVERIFY(block.layout() != nullptr);
    QVERIFY2(block.layout()->lineCount() > 1, "the long name should wrap on screen");
    // ...but it is still one faction name.
    const std::vector<std::string> expected{"egypt", longName};
    QCOMPARE(ReadSettings(form).factions, expected);
}

void FormSettingsTest::radioButtonsExcludeEachOther() {
    TForm1 form(dialogs_);
    QTest::mouseClick(form.RadioButton3, Qt::LeftButton);
    QVERIFY(form.RadioButton3->isChecked());
    QVERIFY(!form.RadioButton1->isChecked());
    QVERIFY(!form.RadioButton2->isChecked());
    QVERIFY(ReadSettings(form).changeMode == ChangeMode::Double);
}

void FormSettingsTest::windowStartsFixedSizedWithItsCaption() {
    TForm1 form(dialogs_);
    QCOMPARE(form.windowTitle(), QString("Свойства отрядов - пакетный редактор UnitBatch v0.1"));
    QCOMPARE(form.size(), QSize(697, 566));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void FormSettingsTest::controlsSitWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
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
        {"CheckBox11",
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
        {"categoryShipBox", "GroupBox2", {232, 48, 81, 17}, "Ship"},
        {"categoryNonCombatantBox", "GroupBox2", {232, 72, 86, 17}, "Non_combatant"},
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
        {"RadioButton4", "TabSheet1", {236, 31, 121, 17}, "любому условию"},
        {"RadioButton5", "TabSheet1", {364, 31, 121, 17}, "всем условиям"},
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
        {"ListView1", "TabSheet3", {8, 36, 657, 250}, ""},
        {"Button4", "TabSheet3", {520, 292, 145, 25}, "Сохранить таблицу…"},
        {"Button3", "Panel4", {520, 40, 153, 25}, "Новое преобразование"},
        {"Button1", "Form1", {8, 536, 225, 25}, "Приступить к преобразованию"},
        {"Button2", "Form1", {616, 536, 75, 25}, "Выход"},
        {"ScrollBox1", "Form1", {8, 8, 217, 137}, ""},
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
        {"Label11", "TabSheet1", {25, 33, 180, 13}, "Юнит проходит, если удовлетворяет:"},
        {"Label12",
         "TabSheet3",
         {8, 6, 657, 28},
         "Укажите файл: здесь появятся его юниты и то, что с ними сделает преобразование"},
    };
    for (const auto& r : rows) {
        QTest::newRow(r.name) << QString(r.name) << QString(r.parent) << r.geometry
                              << QString(r.text);
    }
}

namespace {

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
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (qobject_cast<QLabel*>(control)) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QVERIFY(control->width() >= geometry.width());
        QVERIFY(control->height() >= geometry.height());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QCOMPARE(TextOf(control), text);
}

void FormSettingsTest::startsOnTheChangePageWithTheLogHidden() {
    TForm1 form(dialogs_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.PageControl1->currentWidget(), form.TabSheet2);
    QCOMPARE(form.PageControl1->tabText(0), QString("Фильтр"));
    QCOMPARE(form.PageControl1->tabText(1), QString("Функция изменения параметра"));
    QCOMPARE(form.PageControl1->tabText(2), QString("Предпросмотр"));
    QCOMPARE(form.PageControl1->count(), 3);
    QVERIFY(!form.Panel4->isVisible());
    QVERIFY(form.GroupBox1->isEnabled());
    QVERIFY(form.Button1->isEnabled());
    QVERIFY(form.Button2->isEnabled());
    QVERIFY(form.ComboBox1->isEnabled());
    QVERIFY(!form.ComboBox1->isEditable());
    QCOMPARE(form.ComboBox1->currentIndex(), 0);
    // The seed's three first, then the rest of the catalogue.
    QCOMPARE(form.ComboBox1->itemText(0), QString("Боевой дух"));
    QCOMPARE(form.ComboBox1->itemText(1), QString("Цена (кампания и пользовательская битва)"));
    QCOMPARE(form.ComboBox1->itemText(2), QString("Скорость найма (ходов)"));
    QCOMPARE(form.ComboBox1->itemText(3), QString("Содержание"));
    QCOMPARE(form.ComboBox1->count(), static_cast<int>(StatCatalogue().size()));
    QCOMPARE(form.ComboBox2->count(), 4);
    QVERIFY(form.RadioButton2->isChecked());
    QVERIFY(form.RadioButton4->isChecked());
    QVERIFY(!form.RadioButton5->isChecked());
    QVERIFY(!form.CheckBox11->isChecked());
    QVERIFY(form.Memo2->Lines().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form.Edit1);
}

void FormSettingsTest::picturesAreCompiledIn() {
    TForm1 form(dialogs_);
    const QPixmap picture = form.Image1->pixmap();
    QVERIFY2(!picture.isNull(), "the JPEG picture did not load");
    QCOMPARE(picture.size(), QSize(210, 130));
    QCOMPARE(form.Image1->geometry(), QRect(1, 1, 210, 130));

    const QImage folder = form.BitBtn1->icon().pixmap(QSize(14, 14)).toImage();
    QCOMPARE(folder.size(), QSize(14, 14));
    QCOMPARE(folder.pixelColor(0, 0).alpha(), 0);  // olive background, masked out
    QCOMPARE(folder.pixelColor(0, 5), QColor(Qt::black));
}

void FormSettingsTest::factionListScrollsToItsLastLine() {
    TForm1 form(dialogs_);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    form.CheckBox1->setChecked(true);
    form.CheckBox4->setChecked(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPlainTextEdit* memo = form.Memo1;
    // The list and its scroll bar lie inside the group box, which cuts off
    // whatever runs past its edges.
    QVERIFY(form.GroupBox3->rect().contains(memo->geometry()));
    QVERIFY(form.GroupBox3->rect().contains(
        memo->verticalScrollBar()->geometry().translated(memo->pos())));

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().block().text(), QString("slave"));
    // The last line, caret and all, is on screen: in the list's view and in
    // its group box.
    const QRect caret = memo->cursorRect();
    QVERIFY(memo->viewport()->rect().contains(caret));
    const QRect caretInBox(memo->viewport()->mapTo(form.GroupBox3, caret.topLeft()), caret.size());
    QVERIFY(form.GroupBox3->rect().contains(caretInBox));
}

// On the filter page a switch that is off disables what it governs: the
// filter's switch everything else on the page, each group's switch its
// boxes, each range's check box its two spin boxes. A control under two
// switches is enabled only while both are on. The settings stay as they are.
void FormSettingsTest::filterSwitchesEnableWhatTheyGovern_data() {
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<QStringList>("governed");
    QTest::newRow("categories") << "CheckBox10"
                                << QStringList{"CheckBox2", "CheckBox3", "CheckBox8", "CheckBox9"};
    QTest::newRow("factions") << "CheckBox4" << QStringList{"Memo1"};
    QTest::newRow("morale range") << "CheckBox5" << QStringList{"SpinEdit1", "SpinEdit2"};
    QTest::newRow("cost range") << "CheckBox6" << QStringList{"SpinEdit3", "SpinEdit4"};
    QTest::newRow("turns range") << "CheckBox7" << QStringList{"SpinEdit5", "SpinEdit6"};
}

void FormSettingsTest::filterSwitchesEnableWhatTheyGovern() {
    QFETCH(QString, switchName);
    QFETCH(QStringList, governed);
    TForm1 form(dialogs_);
    auto* on = form.findChild<QCheckBox*>(switchName);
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
    const QStringList underFilter = {"Label11",   "RadioButton4", "RadioButton5", "CheckBox10",
                                     "CheckBox4", "CheckBox5",    "CheckBox6",    "CheckBox7"};
    QVERIFY(form.CheckBox1->isEnabled());
    QVERIFY(disabled(underFilter));
    QVERIFY(disabled(governed));

    form.CheckBox1->setChecked(true);
    QVERIFY(enabled(underFilter));
    QVERIFY(disabled(governed));
    QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(6, on->height() / 2));
    QVERIFY(on->isChecked());
    QVERIFY(enabled(governed));

    form.CheckBox1->setChecked(false);
    QVERIFY(disabled(underFilter));
    QVERIFY(disabled(governed));
    QVERIFY(on->isChecked());
    form.CheckBox1->setChecked(true);
    QVERIFY(enabled(governed));
    on->setChecked(false);
    QVERIFY(disabled(governed));

    // Only what can be used changes; what the controls hold does not.
    ConversionSettings expected;
    expected.useFilter = true;
    QVERIFY(ReadSettings(form) == expected);
}

QTEST_MAIN(FormSettingsTest)
#include "tst_form_settings.moc"
