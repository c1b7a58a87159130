// What the window remembers from one start to the next, in a settings file
// of the test's own.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "preview_page.h"
#include "scripted_dialogs.h"
#include "unit1.h"
#include "window_controls.h"
#include "window_memory.h"

using namespace unitbatch;

using SettingsEdit = std::function<void(ConversionSettings&)>;
Q_DECLARE_METATYPE(SettingsEdit)

class WindowMemoryTest : public QObject {
    Q_OBJECT

  private slots:
    void everySettingComesBack_data();
    void everySettingComesBack();
    void unreadableValuesKeepTheDefaults();
    void nextStartShowsWhatTheLastOneLeft();
    void defaultSettingsAreShownAndForgotten();

  private:
    QString StorePath() const { return dir_.filePath("unitbatch.ini"); }

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
};

void WindowMemoryTest::everySettingComesBack_data() {
    QTest::addColumn<SettingsEdit>("edit");
    QTest::newRow("engine defaults") << SettingsEdit([](ConversionSettings&) {});
    QTest::newRow("every one changed") << SettingsEdit([](ConversionSettings& s) {
        s.useFilter = s.useCategoryFilter = s.useFactionFilter = true;
        s.match = FilterMatch::All;
        s.categoryCavalry = s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
        s.factions = {" Egypt ", "", "\xd1\x80\xd0\xb8\xd0\xbc"};
        s.useMoraleRange = s.useCostRange = s.useTurnsRange = true;
        s.moraleFrom = -2147483647 - 1;
        s.moraleTo = 2147483647;
        s.costFrom = 1;
        s.costTo = 2;
        s.turnsFrom = 3;
        s.turnsTo = 4;
        s.characteristic = Characteristic::RecruitmentTurns;
        s.changeRebalancedStats = true;
        s.changeMode = ChangeMode::Absolute;
        s.absoluteValue = -7;
        s.function = ChangeFunction::Subtract;
        s.wholePart = 0;
        s.tenths = 9;
    });
    QTest::newRow("no factions") << SettingsEdit([](ConversionSettings& s) { s.factions.clear(); });
    QTest::newRow("one empty faction line")
        << SettingsEdit([](ConversionSettings& s) { s.factions = {""}; });
    QTest::newRow("an empty last faction line") << SettingsEdit([](ConversionSettings& s) {
        s.factions = {"gauls", ""};
    });
}

void WindowMemoryTest::everySettingComesBack() {
    QFETCH(SettingsEdit, edit);
    ConversionSettings settings;
    edit(settings);
    QFile::remove(StorePath());
    {
        QSettings store(StorePath(), QSettings::IniFormat);
        QVERIFY(!WindowMemory(store).Settings());
        WindowMemory(store).SetSettings(settings);
    }
    QSettings store(StorePath(), QSettings::IniFormat);
    const std::optional<ConversionSettings> read = WindowMemory(store).Settings();
    QVERIFY(read.has_value());
    QVERIFY(*read == settings);
}

// A file edited by hand: what no setting takes keeps the engine's default.
void WindowMemoryTest::unreadableValuesKeepTheDefaults() {
    QFile::remove(StorePath());
    {
        QFile file(StorePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[settings]\nmorale-from=abc\nmorale-to=99999999999\ncost-to=42\n");
    }
    QSettings store(StorePath(), QSettings::IniFormat);
    ConversionSettings expected;
    expected.costTo = 42;
    QVERIFY(WindowMemory(store).Settings() == expected);
}

// The path, the open dialog's folder and the settings come back.
void WindowMemoryTest::nextStartShowsWhatTheLastOneLeft() {
    QFile::remove(StorePath());
    const QString input = QDir(dir_.path()).filePath("export_descr_unit.txt");
    ConversionSettings changed;
    {
        QSettings store(StorePath(), QSettings::IniFormat);
        dialogs_ = {};
        dialogs_.fileAnswers = {input};
        TForm1 form(dialogs_);
        form.RememberIn(store);
        const WindowControls c(form);
        QVERIFY(form.Settings() == ConversionSettings{});
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
        c.CheckBox1->setChecked(true);
        c.Memo1->setPlainText("dacia\nthrace");
        c.SpinEdit8->SetText("5");
        c.ComboBox1->setCurrentIndex(1);
        changed = form.Settings();
        form.show();
        QVERIFY(form.close());
    }
    QSettings store(StorePath(), QSettings::IniFormat);
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.RememberIn(store);
    const WindowControls c(form);
    QVERIFY(form.Settings() == changed);
    QCOMPARE(changed.factions, (std::vector<std::string>{"dacia", "thrace"}));
    QCOMPARE(c.Edit1->text(), QDir::toNativeSeparators(input));
    QCOMPARE(form.Preview().Path(), QDir::toNativeSeparators(input));
    c.Edit1->clear();
    QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
    QCOMPARE(dialogs_.fileRequests.size(), 1);
    QCOMPARE(dialogs_.fileRequests[0].folder, QDir(dir_.path()).absolutePath());
}

void WindowMemoryTest::defaultSettingsAreShownAndForgotten() {
    QFile::remove(StorePath());
    QSettings store(StorePath(), QSettings::IniFormat);
    ConversionSettings changed;
    changed.tenths = 3;
    WindowMemory(store).SetSettings(changed);
    WindowMemory(store).SetPath("kept.txt");
    TForm1 form(dialogs_);
    form.RememberIn(store);
    QVERIFY(form.Settings() == changed);

    form.ResetSettings();
    QVERIFY(form.Settings() == ConversionSettings{});
    QVERIFY(!WindowMemory(store).Settings());
    QCOMPARE(WindowMemory(store).Path(), QString("kept.txt"));
}

QTEST_MAIN(WindowMemoryTest)
#include "tst_window_memory.moc"
