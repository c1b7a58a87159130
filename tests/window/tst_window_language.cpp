// The window in English beside Russian: every text the window shows is
// English in English mode, Russian comes back exactly as it was, the choice
// applies at once and is remembered.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "findings_model.h"
#include "preview_lines_model.h"
#include "preview_model.h"
#include "preview_page.h"
#include "scripted_dialogs.h"
#include "unit1.h"
#include "window_controls.h"
#include "window_language.h"
#include "window_memory.h"

using namespace unitbatch;

namespace {

// Every text of the window a user can see or hear, each with where it is.
QStringList WindowTexts(TForm1& form) {
    // The window title opens the list. Every child widget then adds its visible and accessible
    // texts, each prefixed with the widget's object name (or its class name when it has none), so
    // a failed comparison shows where each text sits.
    QStringList texts = {"title: " + form.windowTitle()};
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QString name =
            w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        // Empty texts are skipped, so a widget with no tooltip or accessible name adds nothing.
        const auto add = [&](const QString& what, const QString& text) {
            if (!text.isEmpty()) texts.append(name + " " + what + ": " + text);
        };
        // A widget adds text for every cast it fits. A `QCheckBox` is a `QAbstractButton`, so its
        // text comes in through that cast.
        if (auto* x = qobject_cast<QLabel*>(w)) add("text", x->text());
        if (auto* x = qobject_cast<QAbstractButton*>(w)) add("text", x->text());
        if (auto* x = qobject_cast<QGroupBox*>(w)) add("title", x->title());
        if (auto* x = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < x->count(); ++i) add("tab", x->tabText(i));
        }
        // The language list names each language in its own words.
        if (auto* x = qobject_cast<QComboBox*>(w); x && name != "languageList") {
            for (int i = 0; i < x->count(); ++i) add("item", x->itemText(i));
        }
        add("tooltip", w->toolTip());
        add("accessible name", w->accessibleName());
        add("accessible description", w->accessibleDescription());
    }
    // Texts that live in models rather than widgets come next: the preview's column headers and,
    // for each row, the display text of the `Selected` column.
    const PreviewModel* model = form.Preview().Model();
    for (int column = 0; column < kPreviewColumns; ++column) {
        texts.append("header: " + model->headerData(column, Qt::Horizontal).toString());
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        texts.append(
            "selected: " +
            model->index(row, static_cast<int>(PreviewColumn::Selected)).data().toString());
    }
    // The views "Строки" and "Замечания": their headers, and each finding's
    // text with the unit names it quotes left out (they are the file's).
    for (const QAbstractItemModel* view :
         {static_cast<const QAbstractItemModel*>(form.Preview().LinesModel()),
          static_cast<const QAbstractItemModel*>(form.Preview().Findings())}) {
        for (int column = 0; column < view->columnCount(); ++column) {
            texts.append("header: " + view->headerData(column, Qt::Horizontal).toString());
        }
    }
    // One match runs from an opening “ or « to the first closing ” or ». Replacing it with “…”
    // keeps the finding's own words and drops the quoted name, so findings compare the same
    // whichever file was loaded.
    static const QRegularExpression quoted(QStringLiteral("[“«][^”»]*[”»]"));
    const FindingsModel* findings = form.Preview().Findings();
    for (int row = 0; row < findings->rowCount(); ++row) {
        texts.append("finding: " + findings->index(row, FindingsModel::Message)
                                       .data()
                                       .toString()
                                       .replace(quoted, QStringLiteral("“…”")));
    }
    // The rule list widget is found by its object name, and its rows are read from column 0 of its
    // model.
    const QAbstractItemModel* rules = form.findChild<QListView*>("rulesList")->model();
    for (int row = 0; row < rules->rowCount(); ++row) {
        texts.append("rule: " + rules->index(row, 0).data().toString());
    }
    // `CreateSortMenu` hands back a new menu; the `unique_ptr` deletes it once its action texts
    // have been collected.
    const std::unique_ptr<QMenu> menu(form.Preview().CreateSortMenu());
    for (const QAction* action : menu->actions()) texts.append("sort menu: " + action->text());
    return texts;
}

// Keeps the texts holding at least one Cyrillic letter (U+0400 to U+04FF); this is how the tests
// tell Russian text apart.
QStringList Russian(const QStringList& texts) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList russian;
    for (const QString& text : texts) {
        if (text.contains(cyrillic)) russian.append(text);
    }
    return russian;
}

}  // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void englishLeavesNoRussianText();
    void russianComesBackAsItWas();
    void logAndStatusOfARunInEnglish();
    void catalogueStatCutToItsLimitInEnglish();
    void qtOwnTextsFollow();
    void choiceIsRemembered();

  private:
    // Scripted dialog answers that every `TForm1` in these tests is built with.
    ScriptedDialogs dialogs_;
};

void WindowLanguageTest::englishLeavesNoRussianText() {
    TForm1 form(dialogs_);
    const WindowControls c(form);
    // Texts that only some states show: a table with units, a number box
    // that holds no number, a table saved.
    QSignalSpy shown(&form.Preview(), &PreviewPage::Shown);
    form.OpenFile(UNITBATCH_WINDOW_FIXTURES "/units.txt");
    QVERIFY(shown.wait(20000));
    // Two rules, the second of every kind of condition.
    form.findChild<QPushButton*>("addRuleButton")->click();
    ConversionSettings conditions;
    conditions.characteristic = Characteristic::Cost;
    conditions.changeRebalancedStats = true;
    conditions.function = ChangeFunction::Divide;
    conditions.tenths = 5;
    conditions.useFilter = conditions.useCategoryFilter = conditions.useFactionFilter = true;
    conditions.categoryShip = conditions.categoryNonCombatant = true;
    conditions.useMoraleRange = conditions.useCostRange = conditions.useTurnsRange = true;
    conditions.useClassFilter = conditions.useAttributeFilter = conditions.useNameFilter = true;
    conditions.statRanges = {{{"stat_pri", 1}, 1, 5}};
    form.ShowSettings(conditions);
    // Text that is no number gives `SpinEdit3` its red look and tooltip, a text that appears only
    // in that state.
    c.SpinEdit3->SetText("x");
    // This first proves Russian texts are present, so an empty list after the switch means they
    // were translated, not that they were absent.
    QVERIFY(!Russian(WindowTexts(form)).isEmpty());

    form.SetLanguage(WindowLanguage::kEnglish);
    QCOMPARE(form.Language(), WindowLanguage::kEnglish);
    const QStringList texts = WindowTexts(form);
    // Comparing against an empty list makes a failure print every Russian text still left, each
    // with its place.
    QCOMPARE(Russian(texts), QStringList());
    QVERIFY(texts.contains("title: Unit properties - batch editor UnitBatch v0.1"));
    QVERIFY(texts.contains("Button1 text: Start the conversion"));
    QVERIFY(texts.contains("CheckBox5 text: Morale"));
    QVERIFY(texts.contains("header: Before → after"));
    QVERIFY(texts.contains("selected: yes"));
    QVERIFY(texts.contains("rule: 1. Morale ×2 · every unit"));
    QCOMPARE(c.previewSummary->text(),
             QString("Units: 3 · selected: 3 · units to change: 3 · lines to change: 3\n"
                     "Findings: 2"));
    QCOMPARE(c.SpinEdit3->toolTip(), QString("Not a number: 0 will be used"));
}

void WindowLanguageTest::russianComesBackAsItWas() {
    // One form stays in Russian as the reference. The other goes to English and back, and its
    // texts must match item for item and in the same order.
    TForm1 russian(dialogs_);
    TForm1 form(dialogs_);
    form.SetLanguage(WindowLanguage::kEnglish);
    form.SetLanguage(WindowLanguage::kRussian);
    QCOMPARE(WindowTexts(form), WindowTexts(russian));
    QCOMPARE(WindowControls(form).languageList->currentText(), QString("Русский"));
}

// A run's log and status are English: the lines of the values changed and
// of what the run noticed too; only the file's own words stay as they are.
void WindowLanguageTest::logAndStatusOfARunInEnglish() {
    // The fixture is copied into a temporary folder because the run writes its output, named
    // "_new_" plus the input's name, next to the input.
    QTemporaryDir dir;
    const QString input = dir.filePath("export_descr_unit.txt");
    QFile::copy(UNITBATCH_WINDOW_FIXTURES "/units.txt", input);
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.SetLanguage(WindowLanguage::kEnglish);
    c.Edit1->setText(input);
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    QCOMPARE(c.Memo2->Lines().first(),
             "File created :" + dir.filePath("_new_export_descr_unit.txt"));
    QCOMPARE(c.Label10->text(), QString("Analysis finished"));
    QStringList lines = c.Memo2->Lines();
    // The first line names the output file, the second is a value change and the last is a
    // warning; `simplified()` folds the column padding to single spaces.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[1].simplified(), QString("type Spearmen: morale set:= 10"));
    QVERIFY2(lines.last().startsWith("Warning: Morale (stat_mental 1)"), qPrintable(lines.last()));
    lines.replaceInStrings(QStringLiteral("Конница"), QStringLiteral("…"));  // a unit's name
    // With the unit's own name masked, no Cyrillic may be left anywhere in the log.
    QCOMPARE(Russian(lines), QStringList());
    // Switching back after a run must retranslate the status label that the run set.
    form.SetLanguage(WindowLanguage::kRussian);
    QCOMPARE(c.Label10->text(), QString("Анализ завершен"));
}

// A catalogue stat's line names it by its English caption, and a value cut to
// a general's own limit says so.
void WindowLanguageTest::catalogueStatCutToItsLimitInEnglish() {
    QTemporaryDir dir;
    const QString input = dir.filePath("export_descr_unit.txt");
    QFile::copy(UNITBATCH_WINDOW_FIXTURES "/limits.txt", input);
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.SetLanguage(WindowLanguage::kEnglish);
    // The stat is picked by the start of its English caption. `findText` gives -1 when nothing
    // matches, and requiring more than 0 also rules out the first entry.
    c.ComboBox1->setCurrentIndex(c.ComboBox1->findText("Soldiers per unit", Qt::MatchStartsWith));
    QVERIFY(c.ComboBox1->currentIndex() > 0);
    // With `clampBox` checked, the expected line shows the value cut to 31 together with its
    // "(limited to: 31)" note.
    form.findChild<QCheckBox*>("clampBox")->setChecked(true);
    c.Edit1->setText(input);
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    const QStringList lines = c.Memo2->Lines();
    QVERIFY2(lines.contains("type             General:      Soldiers per unit (soldier 2):= 31 "
                            "(limited to: 31)"),
             qPrintable(lines.join('\n')));
    QCOMPARE(Russian(lines), QStringList());
}

void WindowLanguageTest::qtOwnTextsFollow() {
    TForm1 form(dialogs_);
    // Each call builds a fresh `QMessageBox` whose Cancel text comes from the translation in
    // effect at that moment, so this shows whether Qt's own texts switch with the window.
    const auto cancel = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    };
    form.SetLanguage(WindowLanguage::kEnglish);
    QCOMPARE(cancel(), QString("Cancel"));
    form.SetLanguage(WindowLanguage::kRussian);
    QCOMPARE(cancel(), QString("Отмена"));
}

// The language chosen in the window comes back on the next start; the window
// starts in Russian when none was chosen.
void WindowLanguageTest::choiceIsRemembered() {
    QTemporaryDir dir;
    // An INI file in a temporary folder keeps the test away from any other settings.
    QSettings store(dir.filePath("unitbatch.ini"), QSettings::IniFormat);
    {
        TForm1 form(dialogs_);
        // Binds the form to the store; with nothing stored, the window stays in Russian.
        form.RememberIn(store);
        QCOMPARE(form.Language(), WindowLanguage::kRussian);
        const WindowControls c(form);
        c.languageList->setFocus();
        // One step down the list selects English, and the texts change at once with no further
        // action.
        QTest::keyClick(c.languageList, Qt::Key_Down);  // "English"
        QCOMPARE(form.Language(), WindowLanguage::kEnglish);
        QCOMPARE(c.Button2->text(), QString("Exit"));
    }
    // Read back after the first form is gone: the store must hold English.
    QCOMPARE(WindowMemory(store).Language(), WindowLanguage::kEnglish);
    TForm1 form(dialogs_);
    // A new form is Russian until it is bound to the store, and it takes the stored language only
    // after `RememberIn`.
    QCOMPARE(WindowControls(form).Button2->text(), QString("Выход"));
    form.RememberIn(store);
    QCOMPARE(WindowControls(form).Button2->text(), QString("Exit"));
    QCOMPARE(WindowControls(form).languageList->currentText(), QString("English"));
}

QTEST_MAIN(WindowLanguageTest)
#include "tst_window_language.moc"
