// The page "Правила": the recipe's rules, which the pages of one rule edit
// one at a time, read and written as the companion's recipes, and run and
// previewed together.
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>

#include "command_line.h"
#include "platform/file_system.h"
#include "preview_model.h"
#include "preview_page.h"
#include "recipe/recipe_file.h"
#include "recipe_page.h"
#include "recipe_rules.h"
#include "rule_summary.h"
#include "run/run_conversion.h"
#include "scripted_dialogs.h"
#include "unit1.h"
#include "window_controls.h"

using namespace unitbatch;

using SettingsEdit = std::function<void(ConversionSettings&)>;
// Registered as a metatype so the QTest data column can carry, for each row of
// summarySaysWhatARuleDoes, the lambda that changes a default rule.
Q_DECLARE_METATYPE(SettingsEdit)

namespace {

// When the file cannot be opened, the result is a marker naming the path rather than empty bytes,
// so a failed QCOMPARE shows which file was missing.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<cannot open ") + path.toUtf8() + ">";
    return file.readAll();
}

// A failed open is silent here; a test that needed the file fails later, when the form or the
// reader cannot use it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Copies the fixture into the folder under the input's fixed name and returns that path whether or
// not the copy worked; QFile::copy does not overwrite, so each call needs a folder of its own.
QString CopyFixture(const QString& folder, const char* fixture) {
    const QString path = QDir(folder).filePath("export_descr_unit.txt");
    QFile::copy(QString(UNITBATCH_WINDOW_FIXTURES "/") + fixture, path);
    return path;
}

// The page's controls.
struct RulesControls {
    // Each control is found by its object name; the pointers belong to the form and are valid only
    // while it lives.
    explicit RulesControls(const TForm1& form)
        : list(WindowControls::Find<QListView>(form, "rulesList")),
          add(WindowControls::Find<QPushButton>(form, "addRuleButton")),
          remove(WindowControls::Find<QPushButton>(form, "removeRuleButton")),
          up(WindowControls::Find<QPushButton>(form, "moveRuleUpButton")),
          down(WindowControls::Find<QPushButton>(form, "moveRuleDownButton")),
          open(WindowControls::Find<QPushButton>(form, "openRecipeButton")),
          save(WindowControls::Find<QPushButton>(form, "saveRecipeButton")),
          clamp(WindowControls::Find<QCheckBox>(form, "clampBox")) {}

    // Display text of every row of the list's model, in row order, so a test sees the numbered
    // summaries exactly as shown.
    QStringList Lines() const {
        QStringList lines;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            lines.append(list->model()->index(row, 0).data().toString());
        }
        return lines;
    }
    // A list with no current index gives row -1.
    int Current() const { return list->currentIndex().row(); }

    QListView* list;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* up;
    QPushButton* down;
    QPushButton* open;
    QPushButton* save;
    QCheckBox* clamp;
};

// Three rules told apart by their coefficient's whole part, the second
// selected.
void MakeThreeRules(TForm1& form) {
    // SpinEdit8 changes the selected rule and "add" selects the copy it makes, so the three texts
    // end up as the whole parts 1, 2 and 3 of rows 0, 1 and 2.
    const WindowControls c(form);
    const RulesControls r(form);
    c.SpinEdit8->SetText("1");
    r.add->click();
    c.SpinEdit8->SetText("2");
    r.add->click();
    c.SpinEdit8->SetText("3");
    r.list->setCurrentIndex(r.list->model()->index(1, 0));
}

// Whole parts of the recipe's rules in list order; the tests use them to tell where each rule went
// after a move, copy or removal.
std::vector<std::int32_t> WholeParts(const TForm1& form) {
    std::vector<std::int32_t> parts;
    for (const ConversionSettings& rule : form.CurrentRecipe().rules) {
        parts.push_back(rule.wholePart);
    }
    return parts;
}

// The spy is made before Pending is checked, so a Shown emitted in between is still counted; the
// loop waits again while Pending stays true, and gives up after 20 seconds without a Shown.
bool WaitForPreview(TForm1& form) {
    QSignalSpy shown(&form.Preview(), &PreviewPage::Shown);
    while (form.Preview().Pending()) {
        if (!shown.wait(20000)) return false;
    }
    return true;
}

// A recipe of two rules in the companion's words: cavalry's morale doubled,
// then every unit's morale plus 1, kept within the game's limits.
const char kTwoRules[] =
    "clamp = true\n"
    "\n"
    "[[rule]]\n"
    "characteristic = \"morale\"\n"
    "use-filter = true\n"
    "category-filter = true\n"
    "categories = [\"cavalry\"]\n"
    "mode = \"double\"\n"
    "\n"
    "[[rule]]\n"
    "characteristic = \"morale\"\n"
    "function = \"add\"\n"
    "whole = 1\n";

}  // namespace

// Every test resets dialogs_ before it builds a form, because the form records its requests and
// error boxes into that object and takes its scripted answers from it.
class RulesPageTest : public QObject {
    Q_OBJECT

  private slots:
    void oneRuleIsOneLine();
    void summarySaysWhatARuleDoes_data();
    void summarySaysWhatARuleDoes();
    void addAppendsACopyOfTheSelectedRule();
    void pagesEditTheSelectedRule();
    void removeAndMoveKeepTheRuleSelected();
    void openedRecipeIsTheCompanionsReading();
    void savedRecipeIsTheCompanionsWriting();
    void unusableRecipeShowsItsMessage_data();
    void unusableRecipeShowsItsMessage();
    void runAndPreviewUseEveryRule();
    void commandLineRecipeFillsTheRules();

  private:
    // Shared by all tests; its recorded requests and answers are valid only from the reset at the
    // top of a test.
    ScriptedDialogs dialogs_;
};

// With one rule the window is the window of one rule: the list has its line,
// and it can be neither removed nor moved.
void RulesPageTest::oneRuleIsOneLine() {
    // Clears answers and records an earlier test left, so the counts checked below are this form's
    // alone.
    dialogs_ = {};
    TForm1 form(dialogs_);
    const RulesControls r(form);
    QCOMPARE(r.Lines(), QStringList{"1. Боевой дух ×2 · все юниты"});
    QCOMPARE(r.Current(), 0);
    QVERIFY(!r.remove->isEnabled());
    QVERIFY(!r.up->isEnabled());
    QVERIFY(!r.down->isEnabled());
    QVERIFY(!r.clamp->isChecked());
    // A fresh window holds one default rule and clamp off, which is why the summary above reads as
    // a default rule.
    QVERIFY(form.CurrentRecipe() == Recipe{{ConversionSettings{}}});
    // The button is disabled, so the click changes nothing and the single rule stays.
    r.remove->click();
    QCOMPARE(form.CurrentRecipe().rules.size(), std::size_t{1});
}

void RulesPageTest::summarySaysWhatARuleDoes_data() {
    QTest::addColumn<SettingsEdit>("edit");
    QTest::addColumn<QString>("summary");
    // Wraps QTest::newRow so each row below is a name, its edit and its summary in one call.
    const auto row = [](const char* name, SettingsEdit edit, const char* summary) {
        QTest::newRow(name) << edit << QString(summary);
    };
    // With infantry, siege and handler off only cavalry is left; the faction list is trimmed and
    // its empty entry dropped; two conditions bring the ending "все условия" from
    // FilterMatch::All.
    row(
        "attack plus 2, cavalry of romans_julii",
        [](ConversionSettings& s) {
            s.characteristic = Characteristic::Field;
            s.field = {"stat_pri", 1};
            s.function = ChangeFunction::Add;
            s.useFilter = s.useCategoryFilter = s.useFactionFilter = true;
            s.match = FilterMatch::All;
            s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
            s.factions = {" romans_julii ", ""};
        },
        "Атака +2 · кавалерия, romans_julii · все условия");
    // Whole part 1 and 5 tenths give the coefficient 1,5, written with a decimal comma; the morale
    // range alone, with its default bounds, is the only condition, so no match word ends the line.
    row(
        "cost divided by 1.5, rebalanced stats, one range",
        [](ConversionSettings& s) {
            s.characteristic = Characteristic::Cost;
            s.changeRebalancedStats = true;
            s.function = ChangeFunction::Divide;
            s.wholePart = 1;
            s.tenths = 5;
            s.useFilter = s.useMoraleRange = true;
        },
        "Цена ÷1,5 (+rebalance) · боевой дух 2…16");
    // This row leaves the match at its default, which the summary gives as "любое условие"; the
    // range entry for stat_health 1 is shown by its catalogue name, "хиты 1…2".
    row(
        "turns set, any of four conditions",
        [](ConversionSettings& s) {
            s.characteristic = Characteristic::RecruitmentTurns;
            s.changeMode = ChangeMode::Absolute;
            s.absoluteValue = -1;
            s.useFilter = s.useClassFilter = s.useAttributeFilter = s.useNameFilter = true;
            s.classes = {"light"};
            s.attributes = {"sea_faring", "hardy"};
            s.namePatterns = {"*hoplite*"};
            s.statRanges = {{{"stat_health", 1}, 1, 2}};
        },
        "Ходы найма = -1 · класс light, атрибуты sea_faring, hardy, имя *hoplite*, хиты 1…2 · "
        "любое условие");
    // Only the first three factions are named; the other two are counted, as "и ещё 2".
    row(
        "doubled, factions beyond three counted",
        [](ConversionSettings& s) {
            s.changeMode = ChangeMode::Double;
            s.useFilter = s.useFactionFilter = true;
            s.factions = {"a", "b", "c", "d", "e"};
        },
        "Боевой дух ×2 · a, b, c и ещё 2");
    // Whole part 0 and 3 tenths make 0,3; a filter turned on with no condition is spelled out as
    // one that matches no unit.
    row(
        "subtracted, filter without conditions",
        [](ConversionSettings& s) {
            s.function = ChangeFunction::Subtract;
            s.wholePart = 0;
            s.tenths = 3;
            s.useFilter = true;
        },
        "Боевой дух −0,3 · фильтр без условий: ни одного юнита");
    // Index 9 of stat_pri has no catalogue name, so the field is shown raw; all four categories
    // off is reported as no category at all.
    row(
        "a field outside the catalogue",
        [](ConversionSettings& s) {
            s.characteristic = Characteristic::Field;
            s.field = {"stat_pri", 9};
            s.useFilter = s.useCategoryFilter = true;
            s.categoryCavalry = s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
        },
        "stat_pri:9 ×2 · ни одной категории");
}

// Checks the summary twice: from RuleSummary directly, and as the list's single line once the form
// shows the rule.
void RulesPageTest::summarySaysWhatARuleDoes() {
    QFETCH(SettingsEdit, edit);
    QFETCH(QString, summary);
    ConversionSettings rule;
    edit(rule);
    QCOMPARE(RuleSummary(rule), summary);
    // The list numbers the rule's line.
    dialogs_ = {};
    TForm1 form(dialogs_);
    // The shown rule takes the place of the default one, so the list still has one line, numbered
    // 1.
    form.ShowSettings(rule);
    QCOMPARE(RulesControls(form).Lines(), QStringList{"1. " + summary});
}

// "Добавить" appends a copy of the selected rule, selects it and shows it;
// the copy is a rule of its own from then on.
void RulesPageTest::addAppendsACopyOfTheSelectedRule() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    const RulesControls r(form);
    // SpinEdit8 is the coefficient's whole part, as WholeParts shows below; the rebalance box adds
    // "(+rebalance)" to the summary.
    c.SpinEdit8->SetText("3");
    c.rebalanceBox->setChecked(true);
    const ConversionSettings first = form.Settings();
    // A mouse click, unlike click(), goes through the button's real event path.
    QTest::mouseClick(r.add, Qt::LeftButton);
    QCOMPARE(r.Lines().size(), 2);
    QCOMPARE(r.Current(), 1);
    QVERIFY(form.CurrentRecipe().rules[1] == first);
    QVERIFY(form.Settings() == first);
    QVERIFY(r.remove->isEnabled());
    QVERIFY(r.up->isEnabled());
    // The copy is the last rule, so it can move up but not down.
    QVERIFY(!r.down->isEnabled());

    // Only the selected copy changes, so the first rule keeps its 3.
    c.SpinEdit8->SetText("4");
    QCOMPARE(WholeParts(form), (std::vector<std::int32_t>{3, 4}));
    QCOMPARE(r.Lines()[1], QString("2. Боевой дух ×4 (+rebalance) · все юниты"));
    // Adding while row 0 is selected appends the copy at the end, row 2, not after the selected
    // row.
    r.list->setCurrentIndex(r.list->model()->index(0, 0));
    r.add->click();
    QCOMPARE(WholeParts(form), (std::vector<std::int32_t>{3, 4, 3}));
    QCOMPARE(r.Current(), 2);
}

// The selected rule is what the header and the pages show and change:
// moving the selection through the list by keyboard shows each rule in turn.
void RulesPageTest::pagesEditTheSelectedRule() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    const RulesControls r(form);
    MakeThreeRules(form);
    // MakeThreeRules leaves row 1 selected, so the pages show whole part 2.
    QCOMPARE(c.SpinEdit8->Text(), QString("2"));
    // The list is on the rules page; that page must be the current one for the list to take focus
    // and keys.
    c.PageControl1->setCurrentWidget(form.findChild<QWidget*>("rulesPage"));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Key clicks act on the list only once it has the focus.
    r.list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r.list, Qt::Key_Down);
    QCOMPARE(r.Current(), 2);
    QCOMPARE(c.SpinEdit8->Text(), QString("3"));
    QTest::keyClick(r.list, Qt::Key_Home);
    QCOMPARE(c.SpinEdit8->Text(), QString("1"));

    // Every page edits the selected rule alone.
    c.ComboBox1->setCurrentIndex(2);
    // These edits reach only row 0, selected by Home: index 2 of ComboBox1 makes it recruitment
    // turns, CheckBox1 turns its filter on and RadioButton1 sets the absolute mode, while rows 1
    // and 2 keep the defaults.
    c.CheckBox1->setChecked(true);
    c.RadioButton1->setChecked(true);
    const std::vector<ConversionSettings> rules = form.CurrentRecipe().rules;
    QCOMPARE(rules[0].characteristic, Characteristic::RecruitmentTurns);
    QVERIFY(rules[0].useFilter);
    QCOMPARE(rules[0].changeMode, ChangeMode::Absolute);
    for (const ConversionSettings& other : {rules[1], rules[2]}) {
        QCOMPARE(other.characteristic, Characteristic::Morale);
        QVERIFY(!other.useFilter);
        QCOMPARE(other.changeMode, ChangeMode::Function);
    }
    // The line of the edited rule is rebuilt at once from its new settings.
    QVERIFY(r.Lines()[0].startsWith("1. Ходы найма = 10 · "));
}

void RulesPageTest::removeAndMoveKeepTheRuleSelected() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    const RulesControls r(form);
    MakeThreeRules(form);

    // The selected rule, whole part 2, moves from row 1 to row 0 and stays selected; at the top,
    // "up" is disabled.
    r.up->click();
    QCOMPARE(WholeParts(form), (std::vector<std::int32_t>{2, 1, 3}));
    QCOMPARE(r.Current(), 0);
    QVERIFY(!r.up->isEnabled());
    QCOMPARE(c.SpinEdit8->Text(), QString("2"));
    // Two moves down take it from row 0 to row 2, the last, so "down" is disabled.
    r.down->click();
    r.down->click();
    QCOMPARE(WholeParts(form), (std::vector<std::int32_t>{1, 3, 2}));
    QCOMPARE(r.Current(), 2);
    QVERIFY(!r.down->isEnabled());
    QCOMPARE(r.Lines(), (QStringList{"1. Боевой дух ×1 · все юниты", "2. Боевой дух ×3 · все юниты",
                                     "3. Боевой дух ×2 · все юниты"}));
    // Edits still reach the rule that moved.
    c.SpinEdit9->SetText("5");
    // SpinEdit9 holds the tenths; they land on row 2, where the moved rule now is.
    QCOMPARE(form.CurrentRecipe().rules[2].tenths, 5);

    // Removed, the rule in its place (or the last one) is shown.
    r.list->setCurrentIndex(r.list->model()->index(1, 0));
    // Removing row 1 (whole part 3) shifts the rule from row 2 into row 1, and that rule is shown
    // with the tenths 5 it was given.
    r.remove->click();
    QCOMPARE(WholeParts(form), (std::vector<std::int32_t>{1, 2}));
    QCOMPARE(r.Current(), 1);
    QCOMPARE(c.SpinEdit8->Text(), QString("2"));
    QCOMPARE(c.SpinEdit9->Text(), QString("5"));
    // Row 1 is now the last; with it removed, row 0 is selected, the one rule left, and "remove"
    // is disabled again.
    r.remove->click();
    QCOMPARE(WholeParts(form), (std::vector<std::int32_t>{1}));
    QCOMPARE(c.SpinEdit8->Text(), QString("1"));
    QVERIFY(!r.remove->isEnabled());
    QCOMPARE(r.Lines(), QStringList{"1. Боевой дух ×1 · все юниты"});
}

// "Открыть рецепт…" shows the rules the companion's reader reads from the
// file, the first one selected, and the page says which file it was.
void RulesPageTest::openedRecipeIsTheCompanionsReading() {
    QTemporaryDir dir;
    const QString path = dir.filePath("two rules.toml");
    WriteBytes(path, kTwoRules);
    dialogs_ = {};
    // The scripted open dialog answers with this path.
    dialogs_.fileAnswers = {path};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    const RulesControls r(form);
    // Two rules of whole part 7 exist before opening, so the check below shows the file replaces
    // them rather than adding to them.
    c.SpinEdit8->SetText("7");
    r.add->click();
    QTest::mouseClick(r.open, Qt::LeftButton);
    QCOMPARE(dialogs_.fileRequests.size(), 1);
    QCOMPARE(dialogs_.fileRequests[0].pattern, QString("*.toml"));
    QVERIFY(dialogs_.errorDialogs.isEmpty());

    // The expected recipe comes from the same reader the form uses, so the test follows the reader
    // and does not repeat its rules.
    const Recipe expected = ReadRecipe(kTwoRules, "two rules.toml");
    QVERIFY(form.CurrentRecipe() == expected);
    QCOMPARE(r.Lines().size(), 2);
    QCOMPARE(r.Current(), 0);
    QVERIFY(r.clamp->isChecked());
    QVERIFY(form.Settings() == expected.rules[0]);
    // These controls are checked or cleared as the first rule of kTwoRules says, which shows the
    // pages were refilled from the opened recipe.
    QVERIFY(c.RadioButton3->isChecked());
    QVERIFY(c.CheckBox10->isChecked());
    QVERIFY(!c.CheckBox3->isChecked());
    const auto* label = form.findChild<QLabel*>("recipePathLabel");
    QCOMPARE(label->toolTip(), "Рецепт открыт: " + QDir::toNativeSeparators(path));
    // The next dialog opens in the recipe's folder.
    r.open->click();
    QCOMPARE(dialogs_.fileRequests[1].folder, QDir(dir.path()).absolutePath());
}

// "Сохранить рецепт…" writes what the companion writes for the rules, which
// its reader reads back as the same recipe.
void RulesPageTest::savedRecipeIsTheCompanionsWriting() {
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.toml");
    dialogs_ = {};
    dialogs_.saveAnswers = {path};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    const RulesControls r(form);
    // The pages edit the first rule, "add" copies it and the copy is changed further, so the saved
    // recipe has two distinct rules and clamp on.
    c.ComboBox1->setCurrentText("Атака");
    c.CheckBox1->setChecked(true);
    c.CheckBox4->setChecked(true);
    c.Memo1->setPlainText("egypt\nnumidia");
    r.add->click();
    c.ComboBox1->setCurrentIndex(1);
    c.RadioButton1->setChecked(true);
    r.clamp->setChecked(true);
    // A snapshot taken before saving; both the written bytes and their reading back are compared
    // with it.
    const Recipe recipe = form.CurrentRecipe();

    QTest::mouseClick(r.save, Qt::LeftButton);
    QCOMPARE(dialogs_.saveRequests.size(), 1);
    QCOMPARE(dialogs_.saveRequests[0].title, QString("Сохранить рецепт"));
    QCOMPARE(dialogs_.saveRequests[0].pattern, QString("*.toml"));
    QVERIFY(dialogs_.errorDialogs.isEmpty());
    const QByteArray saved = ReadBytes(path);
    // The file holds exactly WriteRecipe's text, and the next line checks that the reader turns it
    // back into the same recipe.
    QCOMPARE(saved, QByteArray::fromStdString(WriteRecipe(recipe)));
    QVERIFY(ReadRecipe(saved.toStdString(), "saved.toml") == recipe);
    const auto* label = form.findChild<QLabel*>("recipePathLabel");
    QCOMPARE(label->toolTip(), "Рецепт сохранён: " + QDir::toNativeSeparators(path));

    // Saved again, the dialog starts with that file; one that cannot be
    // written says so.
    dialogs_.saveAnswers = {dir.filePath("no such folder/saved.toml")};
    // The second request starts at the full native path of the file saved last, not only its
    // folder.
    r.save->click();
    QCOMPARE(dialogs_.saveRequests[1].folder, QDir::toNativeSeparators(path));
    // The folder does not exist, so the save fails and one error box is recorded.
    QCOMPARE(dialogs_.errorDialogs.size(), 1);
    QCOMPARE(dialogs_.errorDialogs[0].first, QString("UnitBatch"));
    QVERIFY(dialogs_.errorDialogs[0].second.startsWith("Рецепт не сохранён: "));
}

// Each row pairs a file's text with a piece the error message must contain: "file:line: key: "
// where the reader names a line.
void RulesPageTest::unusableRecipeShowsItsMessage_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("an unknown key")
        << QByteArray("[[rule]]\nwhole = 2\ncolour = \"red\"\n") << "bad.toml:3: colour: ";
    QTest::newRow("a word the key does not take")
        << QByteArray("[[rule]]\nmode = \"triple\"\n") << "bad.toml:2: mode: ";
    QTest::newRow("no rule") << QByteArray("clamp = true\n") << "bad.toml";
    QTest::newRow("not TOML") << QByteArray("[[rule]\n") << "bad.toml";
    // Empty text marks the row where no file is written, so the path is missing.toml.
    QTest::newRow("no such file") << QByteArray() << "missing.toml: ";
}

// A recipe that cannot be read or used shows the reader's message (the
// file, line and key) in an error box titled UnitBatch, and the rules stay.
void RulesPageTest::unusableRecipeShowsItsMessage() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The file name follows whether the row has text, matching the name in the expected message.
    const QString path = dir.filePath(text.isEmpty() ? "missing.toml" : "bad.toml");
    if (!text.isEmpty()) WriteBytes(path, text);
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    c.SpinEdit8->SetText("9");
    const Recipe before = form.CurrentRecipe();
    // OpenRecipe reports failure by returning false and shows the error itself.
    QVERIFY(!form.OpenRecipe(path));
    QCOMPARE(dialogs_.errorDialogs.size(), 1);
    QCOMPARE(dialogs_.errorDialogs[0].first, QString("UnitBatch"));
    const QString shown = dialogs_.errorDialogs[0].second;
    // The message starts with the prefix and the native path of the folder, so the file is named
    // in the platform's own form.
    QVERIFY2(shown.startsWith("Рецепт не открыт: " + QDir::toNativeSeparators(dir.path())),
             qPrintable(shown));
    QVERIFY2(shown.contains(message), qPrintable(shown));
    if (!text.isEmpty()) {
        // For a file with text, the whole message must be the prefix plus the reader's own
        // RecipeError text given the same native path; a reader that accepts the text fails the
        // test.
        try {
            ReadRecipe(text.toStdString(), QDir::toNativeSeparators(path).toStdString());
            QFAIL("the reader took the recipe");
        } catch (const RecipeError& e) {
            QCOMPARE(shown, "Рецепт не открыт: " + QString::fromUtf8(e.what()));
        }
    }
    // A failed open leaves the recipe and the shown whole part 9 as they were.
    QVERIFY(form.CurrentRecipe() == before);
    QCOMPARE(c.SpinEdit8->Text(), QString("9"));
}

// A run and the preview go through every rule in turn, the limits kept as the
// recipe says: the run writes what the engine writes for the recipe, and the
// preview shows those values.
void RulesPageTest::runAndPreviewUseEveryRule() {
    // The window's run and the direct engine run both write _new_export_descr_unit.txt beside
    // their input, so each needs its own folder.
    QTemporaryDir window;
    QTemporaryDir engine;
    const QString input = CopyFixture(window.path(), "units.txt");
    const QString recipePath = window.filePath("two.toml");
    WriteBytes(recipePath, kTwoRules);
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    // The recipe is opened first, so the preview and the run both use its two rules and its clamp.
    QVERIFY(form.OpenRecipe(recipePath));
    c.Edit1->setText(input);
    // The preview is loaded and awaited before the run, so its model holds the values checked
    // below.
    form.LoadPreview();
    QVERIFY(WaitForPreview(form));
    // The run must end with no stop box shown.
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    QVERIFY(dialogs_.stopBoxes.isEmpty());

    const Recipe recipe = ReadRecipe(kTwoRules, "two.toml");
    const QString engineInput = CopyFixture(engine.path(), "units.txt");
    const std::unique_ptr<FileSystem> files = DefaultFileSystem();
    NullRunObserver observer;
    RunOptions options;
    // Clamp is taken from the recipe as the window does; without it the engine's output could
    // differ from the window's.
    options.clamp = recipe.clamp;
    RunConversion(engineInput.toStdString(), recipe.rules, observer, *files, options);
    // The run writes its result under this fixed name beside its input.
    const QByteArray written = ReadBytes(window.filePath("_new_export_descr_unit.txt"));
    QCOMPARE(written, ReadBytes(engine.filePath("_new_export_descr_unit.txt")));

    // Spearmen 5 + 1; the two cavalry units doubled, then plus 1, the
    // negative morale kept at the limit 0 before the second rule.
    const std::vector<UnitRecord>& units = form.Preview().Model()->Result().units;
    QCOMPARE(units.size(), std::size_t{3});
    QCOMPARE(units[0].moraleAfter, std::optional<std::int32_t>(6));
    QCOMPARE(units[1].moraleAfter, std::optional<std::int32_t>(15));
    QCOMPARE(units[2].moraleAfter, std::optional<std::int32_t>(1));
    // The cavalry value 15 in the preview is also what the run wrote into the file.
    QVERIFY(written.contains("stat_mental  15, disciplined, trained"));
}

// `unitbatch --recipe=RECIPE FILE` starts with the recipe's rules and FILE in
// the path field; a recipe that cannot be used says so and the window starts
// with its one rule of the defaults.
void RulesPageTest::commandLineRecipeFillsTheRules() {
    QTemporaryDir dir;
    const QString recipePath = dir.filePath("two.toml");
    WriteBytes(recipePath, kTwoRules);
    const QString input = UNITBATCH_WINDOW_FIXTURES "/units.txt";
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // The option is given as "--recipe=PATH" here and as two arguments below; both are checked to
    // reach the same arguments.
    QVERIFY(parser.parse({"unitbatch", "--recipe=" + recipePath, input}));
    QCOMPARE(RecipeArgument(parser), recipePath);
    QCOMPARE(InputFileArgument(parser), input);

    // The first form lives in this block and is destroyed before the second is built.
    dialogs_ = {};
    {
        TForm1 form(dialogs_);
        // ApplyCommandLine opens the recipe and puts FILE both in the path field and in the
        // preview.
        ApplyCommandLine(parser, form);
        QVERIFY(form.CurrentRecipe() == ReadRecipe(kTwoRules, "two.toml"));
        QCOMPARE(WindowControls(form).Edit1->text(), input);
        QCOMPARE(form.Preview().Path(), input);
        QVERIFY(dialogs_.errorDialogs.isEmpty());
    }
    // dialogs_ is not reset, so the count of 1 below also shows the first form raised no error.
    QVERIFY(parser.parse({"unitbatch", "--recipe", dir.filePath("missing.toml"), input}));
    TForm1 form(dialogs_);
    ApplyCommandLine(parser, form);
    // The missing recipe gives one error box, and the form keeps its one default rule.
    QCOMPARE(dialogs_.errorDialogs.size(), 1);
    QVERIFY(form.CurrentRecipe() == Recipe{{ConversionSettings{}}});
    QCOMPARE(WindowControls(form).Edit1->text(), input);
}

QTEST_MAIN(RulesPageTest)
#include "tst_rules_page.moc"
