// What the window remembers from one start to the next, in a settings file
// of the test's own.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "preview_page.h"
#include "preview_window.h"
#include "recipe_page.h"
#include "scripted_dialogs.h"
#include "unit1.h"
#include "window_controls.h"
#include "window_memory.h"

using namespace unitbatch;

using SettingsEdit = std::function<void(ConversionSettings&)>;
// Registers the `std::function` type with Qt's metatype system so that a QTest data column can
// carry it.
Q_DECLARE_METATYPE(SettingsEdit)

class WindowMemoryTest : public QObject {
    Q_OBJECT

  private slots:
    void everySettingComesBack_data();
    void everySettingComesBack();
    void earlierVersionsSettingsAreOneRule();
    void unreadableRecipeIsNone();
    void nextStartShowsWhatTheLastOneLeft();
    void defaultSettingsAreShownAndForgotten();
    void previewWindowComesBackWhereItWas();

  private:
    // Every test uses this one file name inside its temporary folder and removes the file first,
    // so no test sees another test's store.
    QString StorePath() const { return dir_.filePath("unitbatch.ini"); }

    // The folder and everything in it are removed when the test object is destroyed.
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
};

void WindowMemoryTest::everySettingComesBack_data() {
    QTest::addColumn<SettingsEdit>("edit");
    // Each row edits a default `ConversionSettings`; "engine defaults" leaves it exactly as built.
    QTest::newRow("engine defaults") << SettingsEdit([](ConversionSettings&) {});
    QTest::newRow("every one changed") << SettingsEdit([](ConversionSettings& s) {
        s.useFilter = s.useCategoryFilter = s.useFactionFilter = true;
        s.match = FilterMatch::All;
        s.categoryCavalry = s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
        // Faction lines with blanks around them, an empty line and non-ASCII bytes must all come
        // back unchanged.
        s.factions = {" Egypt ", "", "\xd1\x80\xd0\xb8\xd0\xbc"};
        s.useMoraleRange = s.useCostRange = s.useTurnsRange = true;
        // The extreme int values check that the ends of a range are stored without loss.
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
    // A list holding only an empty line, or ending in one, must come back with the same number of
    // lines.
    QTest::newRow("one empty faction line")
        << SettingsEdit([](ConversionSettings& s) { s.factions = {""}; });
    QTest::newRow("an empty last faction line") << SettingsEdit([](ConversionSettings& s) {
        s.factions = {"gauls", ""};
    });
    QTest::newRow("the conditions after the seed's") << SettingsEdit([](ConversionSettings& s) {
        s.categoryShip = s.categoryNonCombatant = true;
        s.useClassFilter = s.useAttributeFilter = s.useNameFilter = true;
        s.classes = {"light", " Heavy "};
        s.attributes = {"sea_faring"};
        s.namePatterns = {"*hoplite*", "?ome"};
        s.statRanges = {{{"stat_pri", 1}, 3, 9}, {{"stat_health", 1}, -1, 1}};
    });
    QTest::newRow("a field, a coefficient past ten tenths")
        << SettingsEdit([](ConversionSettings& s) {
               s.characteristic = Characteristic::Field;
               s.field = {"stat_pri_armour", 3};
               s.wholePart = -1;
               // A whole part of -1 with 25 tenths must come back as exactly -1 and 25.
               s.tenths = 25;
           });
}

// The setting alone as a recipe's one rule, and as the second of two rules
// with the limits kept, the second selected: each comes back whole.
void WindowMemoryTest::everySettingComesBack() {
    QFETCH(SettingsEdit, edit);
    ConversionSettings settings;
    edit(settings);
    ConversionSettings first;
    first.characteristic = Characteristic::Cost;
    for (const Recipe& recipe : {Recipe{{settings}}, Recipe{{first, settings}, false, true}}) {
        // The selected row is always the last rule: 0 for the one-rule recipe, 1 for the two-rule
        // one.
        const int selected = static_cast<int>(recipe.rules.size()) - 1;
        // Each pass starts with no file. The inner store is closed at the end of its block, so the
        // second `QSettings` reads what was written to disk.
        QFile::remove(StorePath());
        {
            QSettings store(StorePath(), QSettings::IniFormat);
            // An empty store must give no recipe before anything is written.
            QVERIFY(!WindowMemory(store).Rules());
            WindowMemory(store).SetRules(recipe, selected);
        }
        QSettings store(StorePath(), QSettings::IniFormat);
        const std::optional<WindowMemory::RememberedRecipe> read = WindowMemory(store).Rules();
        QVERIFY(read.has_value());
        QVERIFY(read->recipe == recipe);
        QCOMPARE(read->selected, selected);
    }
}

// A store of an earlier version holds one rule's settings, which come back
// as the recipe's one rule; what no setting takes (a file edited by hand)
// keeps the engine's default. Stored anew, the recipe takes their place.
void WindowMemoryTest::earlierVersionsSettingsAreOneRule() {
    QFile::remove(StorePath());
    {
        QFile file(StorePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written by hand in the earlier layout, a `[settings]` group. "morale-from" is not a
        // number and "morale-to" is out of int range, so both keep the default, while the factions
        // value with an escaped newline splits into two lines.
        file.write(
            "[settings]\nmorale-from=abc\nmorale-to=99999999999\ncost-to=42\nuse-filter=true\n"
            "factions=dacia\\nthrace\n");
    }
    QSettings store(StorePath(), QSettings::IniFormat);
    ConversionSettings expected;
    expected.costTo = 42;
    expected.useFilter = true;
    expected.factions = {"dacia", "thrace"};
    const std::optional<WindowMemory::RememberedRecipe> read = WindowMemory(store).Rules();
    QVERIFY(read.has_value());
    QVERIFY(read->recipe == Recipe{{expected}});
    QCOMPARE(read->selected, 0);

    // Once a recipe is stored, the earlier settings group must read as none.
    WindowMemory(store).SetRules(Recipe{{ConversionSettings{}}}, 0);
    QVERIFY(!WindowMemory(store).Settings());
    QVERIFY(WindowMemory(store).Rules()->recipe == Recipe{{ConversionSettings{}}});
}

// A recipe that the companion's reader does not take is none: the window
// starts with the engine's defaults.
void WindowMemoryTest::unreadableRecipeIsNone() {
    QFile::remove(StorePath());
    {
        QFile file(StorePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[recipe]\ntext=\"[[rule]]\\nwhole = \\\"two\\\"\\n\"\nselected=0\n");
    }
    QSettings store(StorePath(), QSettings::IniFormat);
    // Checking that the text contains "whole" proves the file itself was read, so a missing recipe
    // comes from the recipe reader refusing it.
    QVERIFY(store.value("recipe/text").toString().contains("whole"));
    QVERIFY(!WindowMemory(store).Rules());
    // `dialogs_` is reset so that answers or requests left by earlier tests do not carry over.
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.RememberIn(store);
    QVERIFY(form.CurrentRecipe() == Recipe{{ConversionSettings{}}});
}

// The path, the open dialog's folder, the rules with the one selected and
// the limits kept come back.
void WindowMemoryTest::nextStartShowsWhatTheLastOneLeft() {
    QFile::remove(StorePath());
    const QString input = QDir(dir_.path()).filePath("export_descr_unit.txt");
    ConversionSettings changed;
    Recipe recipe;
    {
        QSettings store(StorePath(), QSettings::IniFormat);
        dialogs_ = {};
        // The file dialog is scripted to answer with `input`, which `BitBtn1` then puts into the
        // path box.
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
        // The settings are captured before `AddClick`, so `changed` is what the first rule holds.
        changed = form.Settings();
        form.Rules().AddClick();
        // After `AddClick` the new second rule is the one shown, so setting 6 edits that rule and
        // not the first.
        c.SpinEdit8->SetText("6");
        form.findChild<QCheckBox*>("clampBox")->setChecked(true);
        recipe = form.CurrentRecipe();
        QCOMPARE(recipe.rules.size(), std::size_t{2});
        form.show();
        // `close()` must succeed; the store is then read by a new form once this scope ends.
        QVERIFY(form.close());
    }
    QSettings store(StorePath(), QSettings::IniFormat);
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.RememberIn(store);
    const WindowControls c(form);
    QVERIFY(form.CurrentRecipe() == recipe);
    QCOMPARE(form.Rules().SelectedRow(), 1);
    QCOMPARE(c.SpinEdit8->Text(), QString("6"));
    QVERIFY(recipe.rules[0] == changed);
    QCOMPARE(changed.factions, (std::vector<std::string>{"dacia", "thrace"}));
    // The path comes back in native separators, both in `Edit1` and in the preview.
    QCOMPARE(c.Edit1->text(), QDir::toNativeSeparators(input));
    QCOMPARE(form.Preview().Path(), QDir::toNativeSeparators(input));
    // With `Edit1` cleared, the open dialog is requested again and must start in the remembered
    // folder, the input's own folder.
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
    // A two-rule recipe with the limits kept and the second row selected; the form shows the
    // selected rule, so `Settings()` equals `changed`.
    WindowMemory(store).SetRules(Recipe{{ConversionSettings{}, changed}, false, true}, 1);
    WindowMemory(store).SetPath("kept.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.RememberIn(store);
    QVERIFY(form.Settings() == changed);

    // "Настройки по умолчанию" on the page "Правила".
    form.findChild<QPushButton*>("defaultSettingsButton")->click();
    QVERIFY(form.Settings() == ConversionSettings{});
    QVERIFY(form.CurrentRecipe() == Recipe{{ConversionSettings{}}});
    // Restoring the defaults also erases the stored recipe but leaves the stored path as it was.
    QVERIFY(!WindowMemory(store).Rules());
    QCOMPARE(WindowMemory(store).Path(), QString("kept.txt"));
}

// The preview's own window opens again with the size and place it was
// left with.
void WindowMemoryTest::previewWindowComesBackWhereItWas() {
    QFile::remove(StorePath());
    // This geometry differs from the preview window's first size (checked below), so the final
    // comparison cannot pass by chance.
    const QRect left(40, 50, 820, 530);
    {
        QSettings store(StorePath(), QSettings::IniFormat);
        dialogs_ = {};
        TForm1 form(dialogs_);
        form.RememberIn(store);
        form.show();
        form.Preview().OpenWindowClick();
        PreviewWindow* window = form.Preview().Window();
        QVERIFY(window != nullptr);
        QVERIFY(window->size() != left.size());
        window->setGeometry(left);
        QVERIFY(form.close());
    }
    QSettings store(StorePath(), QSettings::IniFormat);
    dialogs_ = {};
    TForm1 form(dialogs_);
    form.RememberIn(store);
    form.show();
    // The preview window does not open by itself at the next start; opening it places it at the
    // stored geometry.
    QVERIFY(form.Preview().Window() == nullptr);
    form.Preview().OpenWindowClick();
    const PreviewWindow* window = form.Preview().Window();
    QVERIFY(window != nullptr);
    QCOMPARE(window->geometry(), left);
}

QTEST_MAIN(WindowMemoryTest)
#include "tst_window_memory.moc"
