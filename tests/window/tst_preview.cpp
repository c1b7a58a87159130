// The preview page against the run: for generated unit files and many
// settings the preview shows the values the run then writes, the error it
// stops with, and only the preview of the latest request.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "check/file_check.h"
#include "findings_model.h"
#include "lines/memory_sink.h"
#include "platform/file_system.h"
#include "preview_lines_model.h"
#include "preview_model.h"
#include "preview_page.h"
#include "preview_view.h"
#include "preview_window.h"
#include "preview_worker.h"
#include "recipe/recipe.h"
#include "run/csv_report.h"
#include "run/run_conversion.h"
#include "scripted_dialogs.h"
#include "spin_edit.h"
#include "unit1.h"
#include "unit_file_generator.h"
#include "unit_text.h"
#include "units/stat_limits.h"
#include "window_controls.h"

using namespace unitbatch;

using FormEdit = std::function<void(const WindowControls&)>;
Q_DECLARE_METATYPE(FormEdit)

namespace {

using Value = std::optional<std::int32_t>;

class Collector : public UnitReportSink {
  public:
    void AddUnit(const UnitRecord& unit) override { units.push_back(unit); }
    std::vector<UnitRecord> units;
};

// Every unit of a file with its values as read, rebalanced stats included.
// No unit passes a filter without conditions, so nothing is changed.
std::vector<UnitRecord> UnitsOf(const QString& path) {
    ConversionSettings settings;
    settings.useFilter = true;
    settings.changeRebalancedStats = true;
    Collector collector;
    NullRunObserver observer;
    RunConversion(path.toStdString(), settings, observer,
                  RunOptions{false, nullptr, true, &collector});
    return collector.units;
}

// Waits until the preview page shows the preview of the latest request.
bool WaitForPreview(TForm1& form) {
    QSignalSpy shown(&form.Preview(), &PreviewPage::Shown);
    while (form.Preview().Pending()) {
        if (!shown.wait(20000)) return false;
    }
    return true;
}

// The units the preview shows, in file order.
std::vector<UnitRecord> PreviewUnits(const TForm1& form) {
    return form.Preview().Model()->Result().units;
}

QString CellText(const TForm1& form, int row, PreviewColumn column, int role = Qt::DisplayRole) {
    const QAbstractItemModel* model = form.Preview().Model();
    return model->data(model->index(row, static_cast<int>(column)), role).toString();
}

bool ValuesDiffer(const StatValues& a, const StatValues& b) {
    return a.moraleBefore != b.moraleBefore || a.cost != b.cost ||
           a.customBattleCost != b.customBattleCost || a.recruitmentTurns != b.recruitmentTurns;
}

// What a value is after the run, by the preview: the new value where it
// shows one, else the value as read.
Value Shown(const Value& before, const Value& after) { return after ? after : before; }

void CompareWritten(const StatValues& preview, const StatValues& written) {
    QCOMPARE(Shown(preview.moraleBefore, preview.moraleAfter), written.moraleBefore);
    QCOMPARE(Shown(preview.cost, preview.costAfter), written.cost);
    QCOMPARE(Shown(preview.customBattleCost, preview.customBattleCostAfter),
             written.customBattleCost);
    QCOMPARE(Shown(preview.recruitmentTurns, preview.recruitmentTurnsAfter),
             written.recruitmentTurns);
}

// What the engine's dry run of a file with the window's recipe reports, unit
// by unit: the values it changes and takes out of the game's limits or
// leaves out of them, and every line whose text it changes.
class EngineRun : public NullRunObserver {
  public:
    struct Line {
        std::uint64_t line;
        std::string before;
        std::string after;
        bool operator==(const Line&) const = default;
    };

    EngineRun(const QString& path, const Recipe& recipe) {
        const std::unique_ptr<FileSystem> files = DefaultFileSystem();
        RunOptions options;
        options.dryRun = true;
        options.clamp = recipe.clamp;
        RunConversion(path.toStdString(), recipe.rules, *this, *files, options);
    }

    void ValueChanged(const ChangeRecord& change) override {
        if (change.after != change.before) changing.insert(change.unitLine);
        const StatLimit* limit = FindLimit(change.kind, change.field);
        if (limit == nullptr || change.after == change.before ||
            WithinLimit(*limit, change.after, change.general)) {
            return;
        }
        (WithinLimit(*limit, change.before, change.general) ? pushedOut : leftOut)
            .insert(change.unitLine);
    }
    void LineRewritten(std::uint64_t line, std::string_view, std::string_view before,
                       std::string_view after) override {
        if (before != after) lines.push_back({line, std::string(before), std::string(after)});
    }

    std::set<std::uint64_t> changing;  // the units' type lines
    std::set<std::uint64_t> pushedOut;
    std::set<std::uint64_t> leftOut;
    std::vector<Line> lines;
};

// What the engine's check of a file and of a planned run with `recipe` finds.
std::size_t EngineFindings(const QString& path, const Recipe& recipe) {
    struct Count : FindingSink {
        void Add(const Finding&) override { ++findings; }
        std::size_t findings = 0;
    } count;
    const std::unique_ptr<FileSystem> files = DefaultFileSystem();
    const std::unique_ptr<ByteSource> input = files->OpenInput(path.toStdString());
    CheckUnitFile(*input, count, CheckOptions{recipe.rules, false});
    return count.findings;
}

void SetUpAndLoad(TForm1& form, const QString& path) {
    WindowControls(form).Edit1->setText(path);
    form.LoadPreview();
}

QString CopyFixture(const QTemporaryDir& dir, const QString& from) {
    const QString path = dir.filePath("export_descr_unit.txt");
    QFile::copy(from, path);
    return path;
}

const QString kFixtures = QStringLiteral(UNITBATCH_WINDOW_FIXTURES);

}  // namespace

// Holds the next computation of a preview worker at its first unit until
// Release(), so that a test can make a newer request while that computation
// is certainly under way. Only the first computation is held.
class HeldComputation {
  public:
    explicit HeldComputation(PreviewWorker& worker) : state_(std::make_shared<State>()) {
        worker.SetUnitReadHook([state = state_](std::size_t) { state->HoldOnce(); });
    }
    ~HeldComputation() { Release(); }
    HeldComputation(const HeldComputation&) = delete;
    HeldComputation& operator=(const HeldComputation&) = delete;

    // Whether the computation came to its first unit and is held there.
    bool WaitUntilHeld() {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::seconds(20),
                                        [this] { return state_->held; });
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> lock(state_->mutex);
            state_->released = true;
        }
        state_->changed.notify_all();
    }

  private:
    // Shared with the worker's hook, which may outlive this object.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool held = false;
        bool released = false;

        void HoldOnce() {
            std::unique_lock<std::mutex> lock(mutex);
            if (held) return;
            held = true;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
        }
    };
    std::shared_ptr<State> state_;
};

class PreviewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void previewShowsWhatTheRunWrites_data();
    void previewShowsWhatTheRunWrites();
    void previewShowsTheErrorTheRunStopsWith_data();
    void previewShowsTheErrorTheRunStopsWith();
    void newerRequestStopsAStalePreview();
    void burstOfChangesEndsWithTheLastSettings();
    void followsThePath_data();
    void followsThePath();
    void shownPageReadsTheFileAnew();
    void summarySaysARunReplacesAnEarlierResult();
    void sortingByEveryColumn_data();
    void sortingByEveryColumn();
    void savedTableIsTheCompanionsReport_data();
    void savedTableIsTheCompanionsReport();
    void sortingFromTheKeyboard_data();
    void sortingFromTheKeyboard();
    void countsAreTheEnginesRecords_data();
    void countsAreTheEnginesRecords();
    void linesViewShowsTheRewrittenLines();
    void findingGoesToItsUnitFromTheKeyboard();
    void ownWindowFollowsTheSettings();

  private:
    QTemporaryDir generated_;
    QString remastered_;  // 300 generated units as remastered files have them
    ScriptedDialogs dialogs_;
};

void PreviewTest::initTestCase() {
    remastered_ = generated_.filePath("remastered.txt");
    testing::WriteUnitFileWithUnits(remastered_.toStdString(), 300,
                                    testing::UnitFileStyle::Remastered);
    QVERIFY(QFileInfo(remastered_).size() > 100000);
}

// Every setting below changes every value it rewrites, so that the units the
// run changes can be told from the files.
void PreviewTest::previewShowsWhatTheRunWrites_data() {
    QTest::addColumn<FormEdit>("setUp");
    QTest::newRow("morale times 2") << FormEdit([](const WindowControls&) {});
    QTest::newRow("morale divided by 1.5, rebalanced stats")
        << FormEdit([](const WindowControls& f) {
               f.rebalanceBox->setChecked(true);
               f.ComboBox2->setCurrentIndex(1);
               f.SpinEdit8->SetText("1");
               f.SpinEdit9->SetText("5");
           });
    QTest::newRow("both costs times 1.5") << FormEdit([](const WindowControls& f) {
        f.ComboBox1->setCurrentIndex(1);
        f.SpinEdit8->SetText("1");
        f.SpinEdit9->SetText("5");
    });
    QTest::newRow("both costs minus 1000, rebalanced stats: unusable")
        << FormEdit([](const WindowControls& f) {
               f.ComboBox1->setCurrentIndex(1);
               f.rebalanceBox->setChecked(true);
               f.ComboBox2->setCurrentIndex(3);
               f.SpinEdit8->SetText("1000");
           });
    QTest::newRow("turns plus 1, rebalanced stats") << FormEdit([](const WindowControls& f) {
        f.ComboBox1->setCurrentIndex(2);
        f.rebalanceBox->setChecked(true);
        f.ComboBox2->setCurrentIndex(2);
        f.SpinEdit8->SetText("1");
    });
    // Zero turns the game takes; more than 244 it does not.
    QTest::newRow("turns set to 0: usable") << FormEdit([](const WindowControls& f) {
        f.ComboBox1->setCurrentIndex(2);
        f.RadioButton1->setChecked(true);
        f.SpinEdit7->SetText("0");
    });
    QTest::newRow("turns times 100: unusable") << FormEdit([](const WindowControls& f) {
        f.ComboBox1->setCurrentIndex(2);
        f.SpinEdit8->SetText("100");
    });
    QTest::newRow("turns set to -1: unusable") << FormEdit([](const WindowControls& f) {
        f.ComboBox1->setCurrentIndex(2);
        f.RadioButton1->setChecked(true);
        f.SpinEdit7->SetText("-1");
    });

    QTest::newRow("morale doubled, all conditions: cavalry costing 300 to 600")
        << FormEdit([](const WindowControls& f) {
               f.RadioButton3->setChecked(true);
               f.CheckBox1->setChecked(true);
               f.matchAllRadio->setChecked(true);
               f.CheckBox10->setChecked(true);
               for (QCheckBox* off : {f.CheckBox3, f.CheckBox8, f.CheckBox9})
                   off->setChecked(false);
               f.CheckBox6->setChecked(true);
               f.SpinEdit3->SetText("300");
               f.SpinEdit4->SetText("600");
           });
    QTest::newRow("costs times 2, any condition: egypt or morale 5 to 8, rebalanced stats")
        << FormEdit([](const WindowControls& f) {
               f.ComboBox1->setCurrentIndex(1);
               f.rebalanceBox->setChecked(true);
               f.CheckBox1->setChecked(true);
               f.CheckBox4->setChecked(true);
               f.Memo1->setPlainText("egypt");
               f.CheckBox5->setChecked(true);
               f.SpinEdit1->SetText("5");
               f.SpinEdit2->SetText("8");
           });
    QTest::newRow("turns doubled, all conditions: infantry or siege with 2 to 3 turns")
        << FormEdit([](const WindowControls& f) {
               f.ComboBox1->setCurrentIndex(2);
               f.RadioButton3->setChecked(true);
               f.CheckBox1->setChecked(true);
               f.matchAllRadio->setChecked(true);
               f.CheckBox10->setChecked(true);
               for (QCheckBox* off : {f.CheckBox2, f.CheckBox9}) off->setChecked(false);
               f.CheckBox7->setChecked(true);
               f.SpinEdit5->SetText("2");
               f.SpinEdit6->SetText("3");
           });
}

void PreviewTest::previewShowsWhatTheRunWrites() {
    QFETCH(FormEdit, setUp);
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, remastered_);
    const QString output = dir.filePath("_new_export_descr_unit.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    setUp(c);
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    QVERIFY(!form.Preview().Model()->Result().error);
    const std::vector<UnitRecord> preview = PreviewUnits(form);

    const EngineRun engine(input, form.CurrentRecipe());

    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    QVERIFY(dialogs_.stopBoxes.isEmpty());
    const std::vector<UnitRecord> read = UnitsOf(input);
    const std::vector<UnitRecord> written = UnitsOf(output);
    QCOMPARE(preview.size(), std::size_t{300});
    QCOMPARE(written.size(), preview.size());

    std::size_t selected = 0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < preview.size(); ++i) {
        const UnitRecord& unit = preview[i];
        QCOMPARE(unit.typeLineNumber, written[i].typeLineNumber);
        CompareWritten(unit, written[i]);
        if (unit.hasRebalancedStats) {
            CompareWritten(unit.rebalanced, written[i].rebalanced);
        } else {
            QVERIFY(!ValuesDiffer(read[i].rebalanced, written[i].rebalanced));
        }
        const bool changes = ValuesDiffer(read[i], written[i]) ||
                             ValuesDiffer(read[i].rebalanced, written[i].rebalanced);
        QCOMPARE(Changes(unit), changes);
        if (unit.selected) ++selected;
        if (changes) ++changed;

        // The table: the row highlighted when the run changes the unit, its
        // new values as old → new, and those the game cannot use marked.
        const int row = static_cast<int>(i);
        QCOMPARE(CellText(form, row, PreviewColumn::Line), QString::number(unit.typeLineNumber));
        QCOMPARE(CellText(form, row, PreviewColumn::Selected),
                 QString(unit.selected ? "да" : "нет"));
        const QVariant background = c.previewTable->model()->data(
            c.previewTable->model()->index(row, 0), Qt::BackgroundRole);
        QCOMPARE(background.isValid(), changes);
        const QString change = CellText(form, row, PreviewColumn::Change);
        QCOMPARE(change.isEmpty(), !changes);
        for (const auto& [before, after] :
             {std::pair{read[i].moraleBefore, written[i].moraleBefore},
              std::pair{read[i].cost, written[i].cost},
              std::pair{read[i].recruitmentTurns, written[i].recruitmentTurns}}) {
            if (before != after) {
                QVERIFY2(change.contains(QString("%1 → %2").arg(*before).arg(*after)),
                         qPrintable(change));
            }
        }
        // Values outside the game's limits, by the engine's table: those the
        // run takes out of them marked otherwise than those already out.
        const bool pushedOut = engine.pushedOut.count(unit.typeLineNumber) > 0;
        const bool leftOut = engine.leftOut.count(unit.typeLineNumber) > 0;
        const QString tip = CellText(form, row, PreviewColumn::Change, Qt::ToolTipRole);
        QCOMPARE(tip.startsWith("Игра не сможет использовать новое значение: "), pushedOut);
        QCOMPARE(tip.contains("Значение было вне пределов игры и осталось вне их: "), leftOut);
        const QVariant colour = c.previewTable->model()->data(
            c.previewTable->model()->index(row, static_cast<int>(PreviewColumn::Change)),
            Qt::ForegroundRole);
        QCOMPARE(colour, pushedOut ? QVariant(PreviewModel::kUnusableValue)
                         : leftOut ? QVariant(PreviewModel::kStillOutsideValue)
                                   : QVariant());
    }
    // The lines that change are those the engine rewrites so, each as it reads
    // and writes it.
    const std::vector<RewrittenLine>& lines = form.Preview().Model()->Result().lines;
    QCOMPARE(lines.size(), engine.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE((EngineRun::Line{lines[i].line, lines[i].before, lines[i].after}),
                 engine.lines[i]);
    }
    QCOMPARE(c.previewSummary->text().section('\n', 0, 0),
             QString("Юнитов: 300 · выбрано: %1 · изменится юнитов: %2 · изменится строк: %3")
                 .arg(selected)
                 .arg(changed)
                 .arg(engine.lines.size()));
    QVERIFY(changed > 0);

    // After the run the preview shows again the values it wrote.
    QVERIFY(WaitForPreview(form));
    const std::vector<UnitRecord> after = PreviewUnits(form);
    QCOMPARE(after.size(), preview.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        QCOMPARE(PreviewModel::ChangeText(after[i]), PreviewModel::ChangeText(preview[i]));
    }
}

void PreviewTest::previewShowsTheErrorTheRunStopsWith_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<FormEdit>("setUp");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("unitsBefore");
    QTest::newRow("unreadable morale") << "bad_morale.txt" << FormEdit([](const WindowControls&) {})
                                       << "'abc' is not a valid integer value"
                                       << "строка 5: stat_mental abc, 1" << 1;
    QTest::newRow("division by a zero coefficient")
        << "units.txt" << FormEdit([](const WindowControls& f) {
               f.ComboBox2->setCurrentIndex(1);
               f.SpinEdit8->SetText("0");
           })
        << "Floating point division by zero"
        << "строка 3: type             Spearmen" << 0;
    // Only the unit that is read for the change fails.
    QTest::newRow("unreadable morale, unit not selected")
        << "bad_morale.txt"
        << FormEdit([](const WindowControls& f) { f.CheckBox1->setChecked(true); }) << QString()
        << QString() << 2;
}

void PreviewTest::previewShowsTheErrorTheRunStopsWith() {
    QFETCH(QString, fixture);
    QFETCH(FormEdit, setUp);
    QFETCH(QString, message);
    QFETCH(QString, line);
    QFETCH(int, unitsBefore);
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, kFixtures + "/" + fixture);
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    setUp(c);
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    QCOMPARE(c.previewTable->model()->rowCount(), unitsBefore);
    if (message.isEmpty()) {
        QVERIFY(!form.Preview().Model()->Result().error);
        QVERIFY(
            c.previewSummary->text().startsWith("Юнитов: 2 · выбрано: 0 · изменится юнитов: 0 · "
                                                "изменится строк: 0\nЗамечаний: "));
        QVERIFY(c.saveTableButton->isEnabled());
    } else {
        QCOMPARE(c.previewSummary->text(),
                 "Преобразование остановится с ошибкой: " + message + "\n" + line);
        QCOMPARE(c.previewSummary->palette().color(QPalette::WindowText),
                 PreviewModel::kUnusableValue);
        QVERIFY(!c.saveTableButton->isEnabled());
    }
    // The start button stays usable, and the run says the same.
    QVERIFY(c.Button1->isEnabled());
    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    if (message.isEmpty()) {
        QVERIFY(dialogs_.stopBoxes.isEmpty());
    } else {
        QCOMPARE(dialogs_.stopBoxes.size(), 1);
        QCOMPARE(dialogs_.stopBoxes[0].second, message + ".");
        QCOMPARE(dialogs_.stopBoxDetails[0], line);
    }
}

// A newer request stops the computation that is going on, and only the
// newest preview is ever shown.
void PreviewTest::newerRequestStopsAStalePreview() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    HeldComputation held(*form.Preview().Worker());
    form.show();
    QSignalSpy shown(&form.Preview(), &PreviewPage::Shown);
    SetUpAndLoad(form, remastered_);
    // The first preview is under way...
    QVERIFY(held.WaitUntilHeld());
    QCOMPARE(form.Preview().Worker()->UnitsRead(), std::size_t{1});
    // (A request of the set-up that the worker took up before the load's
    // request came was stopped before it; it is counted by now.)
    const int stoppedBefore = form.Preview().Worker()->Stopped();
    // ...when the characteristic changes and Enter confirms the path again.
    c.ComboBox1->setCurrentIndex(1);
    QTest::keyClick(c.Edit1, Qt::Key_Return);
    held.Release();

    QVERIFY(WaitForPreview(form));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(form.Preview().Worker()->Stopped(), stoppedBefore + 1);
    QCOMPARE(form.Preview().Model()->Result().characteristic, Characteristic::Cost);
    QCOMPARE(c.previewTable->model()->rowCount(), 300);
    const UnitRecord& first = form.Preview().Model()->Unit(0);
    QVERIFY(first.costAfter.has_value());
    QVERIFY(!first.moraleAfter.has_value());
}

// A burst of changes computes at most twice, and ends with the preview of
// the settings as the burst left them.
void PreviewTest::burstOfChangesEndsWithTheLastSettings() {
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    SetUpAndLoad(form, remastered_);
    QVERIFY(WaitForPreview(form));
    const Value morale = form.Preview().Model()->Unit(0).moraleBefore;
    QVERIFY(morale.has_value());
    // The quiet time that the load started is over.
    if (form.Preview().QuietTime().isActive()) {
        QVERIFY(QSignalSpy(&form.Preview().QuietTime(), &QTimer::timeout).wait(20000));
    }

    HeldComputation held(*form.Preview().Worker());
    QSignalSpy shown(&form.Preview(), &PreviewPage::Shown);
    const int stoppedBefore = form.Preview().Worker()->Stopped();
    for (const char* whole : {"3", "4", "5", "6", "7"}) c.SpinEdit8->SetText(whole);
    c.ComboBox2->setCurrentIndex(2);  // add
    QVERIFY(form.Preview().Pending());
    // The first change's computation is under way, and goes on until the
    // quiet time ends and asks for the last settings.
    QVERIFY(held.WaitUntilHeld());
    QVERIFY(form.Preview().QuietTime().isActive());
    QVERIFY(QSignalSpy(&form.Preview().QuietTime(), &QTimer::timeout).wait(20000));
    held.Release();

    QVERIFY(WaitForPreview(form));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(form.Preview().Worker()->Stopped(), stoppedBefore + 1);
    QCOMPARE(form.Preview().Model()->Unit(0).moraleAfter, Value(*morale + 7));
}

void PreviewTest::followsThePath_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("typed") << "typed";
    QTest::newRow("pasted in quotes") << "quoted";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Обзор...") << "browse";
}

// The preview shows the file the path field names, however the path came
// there: typed or pasted (after the quiet time of a burst), confirmed with
// Enter, or browsed for.
void PreviewTest::followsThePath() {
    QFETCH(QString, how);
    dialogs_ = {};
    dialogs_.fileAnswers = {remastered_};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    c.PageControl1->setCurrentWidget(c.previewPage);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(c.previewSummary->text(), PreviewPage::NoPathSummary());

    const QString units = kFixtures + "/units.txt";
    c.Edit1->setFocus(Qt::TabFocusReason);
    if (how == "typed") QTest::keyClicks(c.Edit1, units);
    if (how == "quoted") c.Edit1->setText('"' + QDir::toNativeSeparators(units) + '"');
    if (how == "enter") {
        QTest::keyClicks(c.Edit1, units);
        QTest::keyClick(c.Edit1, Qt::Key_Return);
    }
    if (how == "browse") QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
    QVERIFY(WaitForPreview(form));
    QCOMPARE(c.previewTable->model()->rowCount(), how == "browse" ? 300 : 3);
    QVERIFY(c.saveTableButton->isEnabled());

    // A path that names no file empties the table.
    c.Edit1->setText(kFixtures + "/no such file.txt");
    QVERIFY(WaitForPreview(form));
    QCOMPARE(c.previewTable->model()->rowCount(), 0);
    QCOMPARE(c.previewSummary->text(), PreviewPage::NoFileSummary());
    QVERIFY(!c.saveTableButton->isEnabled());
}

// Shown again, the preview page reads the file anew: a file changed since
// shows as it is now.
void PreviewTest::shownPageReadsTheFileAnew() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, kFixtures + "/units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    QCOMPARE(c.previewTable->model()->rowCount(), 3);
    QVERIFY(QFile::remove(input));
    QVERIFY(QFile::copy(remastered_, input));
    QCOMPARE(c.previewTable->model()->rowCount(), 3);

    c.PageControl1->setCurrentWidget(c.previewPage);
    QVERIFY(WaitForPreview(form));
    QCOMPARE(c.previewTable->model()->rowCount(), 300);
}

// Before a run that would replace the output an earlier run of the window
// wrote, the summary says so: a second change is meant to be a second rule.
void PreviewTest::summarySaysARunReplacesAnEarlierResult() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, kFixtures + "/units.txt");
    const QString replaces =
        "Заменит результат предыдущего запуска: изменения складываются правилами рецепта";
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    QVERIFY(!c.previewSummary->text().contains(replaces));

    QVERIFY(ClickAndWaitForRun(form, c.Button1));
    QTest::mouseClick(c.newConversionButton, Qt::LeftButton);
    QVERIFY(WaitForPreview(form));
    QVERIFY2(c.previewSummary->text().endsWith(" · " + replaces),
             qPrintable(c.previewSummary->text()));

    // Not for another file, nor once the output is gone.
    QFile::remove(dir.filePath("_new_export_descr_unit.txt"));
    c.SpinEdit8->SetText("3");
    QVERIFY(WaitForPreview(form));
    QVERIFY(!c.previewSummary->text().contains(replaces));
}

void PreviewTest::sortingByEveryColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    const char* const names[] = {"line",     "name",  "category",           "factions",
                                 "morale",   "cost",  "custom-battle cost", "turns",
                                 "selected", "change"};
    for (int column = 0; column < kPreviewColumns; ++column) {
        QTest::addRow("%s up", names[column]) << column << Qt::AscendingOrder;
        QTest::addRow("%s down", names[column]) << column << Qt::DescendingOrder;
    }
}

// Sorted by any column, up or down, the rows are in its order, and rows that
// are equal in it stay in file order; every unit is still there.
void PreviewTest::sortingByEveryColumn() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    c.CheckBox1->setChecked(true);
    c.CheckBox10->setChecked(true);
    c.CheckBox3->setChecked(false);  // no infantry: some units not selected
    SetUpAndLoad(form, remastered_);
    QVERIFY(WaitForPreview(form));
    QTest::mouseClick(
        c.previewTable->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(c.previewTable->horizontalHeader()->sectionViewportPosition(column) + 5, 5));
    if (c.previewTable->horizontalHeader()->sortIndicatorOrder() != order ||
        c.previewTable->horizontalHeader()->sortIndicatorSection() != column) {
        c.previewTable->sortByColumn(column, order);
    }
    QCOMPARE(form.Preview().Model()->Sort(), (PreviewSort{column, order}));

    const auto key = [&](int row) -> QVariant {
        const UnitRecord& u = form.Preview().Model()->Unit(row);
        const auto number = [](const Value& v) { return v ? QVariant(*v) : QVariant(); };
        switch (static_cast<PreviewColumn>(column)) {
            case PreviewColumn::Line:
                return QVariant::fromValue(u.typeLineNumber);
            case PreviewColumn::Name:
            case PreviewColumn::Category:
            case PreviewColumn::Factions:
                return CellText(form, row, static_cast<PreviewColumn>(column));
            case PreviewColumn::Morale:
                return number(u.moraleBefore);
            case PreviewColumn::Cost:
                return number(u.cost);
            case PreviewColumn::CustomBattleCost:
                return number(u.customBattleCost);
            case PreviewColumn::Turns:
                return number(u.recruitmentTurns);
            case PreviewColumn::Selected:
                return u.selected;
            case PreviewColumn::Change:
                return number(u.moraleAfter);
        }
        return {};
    };
    // Empty cells come first going up.
    const auto less = [](const QVariant& a, const QVariant& b) {
        if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    };
    const int rows = c.previewTable->model()->rowCount();
    QCOMPARE(rows, 300);
    std::set<std::uint64_t> seen;
    for (int row = 0; row < rows; ++row) {
        seen.insert(form.Preview().Model()->Unit(row).typeLineNumber);
        if (row == 0) continue;
        const QVariant a = key(row - 1);
        const QVariant b = key(row);
        const bool inOrder = order == Qt::AscendingOrder ? !less(b, a) : !less(a, b);
        QVERIFY2(inOrder, qPrintable(QString("rows %1 and %2").arg(row - 1).arg(row)));
        if (!less(a, b) && !less(b, a)) {
            QVERIFY(form.Preview().Model()->Unit(row - 1).typeLineNumber <
                    form.Preview().Model()->Unit(row).typeLineNumber);
        }
    }
    QCOMPARE(seen.size(), std::size_t{300});
}

// "Сохранить таблицу…" writes what the companion's report writes for the
// same file and settings, in file order however the table is sorted; asked
// while a preview is under way, it saves that one once it is there.
void PreviewTest::savedTableIsTheCompanionsReport_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<char>("separator");
    QTest::newRow("CSV (запятая)") << 0 << ',';
    QTest::newRow("CSV для Excel (точка с запятой)") << 1 << ';';
}

void PreviewTest::savedTableIsTheCompanionsReport() {
    QFETCH(int, kind);
    QFETCH(char, separator);
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, remastered_);
    const QString table = dir.filePath("units.csv");
    dialogs_ = {};
    dialogs_.tableAnswers = {ScriptedDialogs::TableFile{table, kind}};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    c.rebalanceBox->setChecked(true);
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    c.previewTable->sortByColumn(static_cast<int>(PreviewColumn::Name), Qt::DescendingOrder);
    QTest::qWait(PreviewPage::kQuietMs + 50);

    c.ComboBox1->setCurrentIndex(1);
    QVERIFY(form.Preview().Pending());
    QTest::mouseClick(c.saveTableButton, Qt::LeftButton);
    QVERIFY(WaitForPreview(form));
    QCOMPARE(dialogs_.tableRequests.size(), 1);
    QCOMPARE(dialogs_.tableRequests[0].first, QString("Сохранить таблицу"));
    QCOMPARE(dialogs_.tableRequests[0].second,
             QDir::toNativeSeparators(dir.filePath("export_descr_unit.csv")));
    QCOMPARE(dialogs_.tableKinds[0].first,
             QStringList({"CSV (запятая)", "CSV для Excel (точка с запятой)"}));
    QCOMPARE(dialogs_.tableKinds[0].second, 0);

    MemorySink sink;
    {
        const ConversionSettings rule;
        CsvReport report(sink, std::span<const ConversionSettings>(&rule, 1), separator);
        ConversionSettings settings;
        settings.characteristic = Characteristic::Cost;
        settings.changeRebalancedStats = true;
        NullRunObserver observer;
        RunConversion(input.toStdString(), settings, observer,
                      RunOptions{false, nullptr, true, &report});
        report.Flush();
    }
    QFile saved(table);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains(QByteArray("recruitment_turns_after") + separator + "cost_after"));
    QCOMPARE(bytes, QByteArray::fromStdString(sink.Bytes()));
    QVERIFY(dialogs_.errorDialogs.isEmpty());
    // The page says where the table went, and the dialog starts with the same
    // kind next time.
    const auto* savedLabel = form.findChild<QLabel*>("tableSavedLabel");
    QVERIFY(savedLabel != nullptr);
    QCOMPARE(savedLabel->toolTip(), "Таблица сохранена: " + QDir::toNativeSeparators(table));
    QVERIFY(savedLabel->text().startsWith("Таблица сохранена: "));

    // A table that cannot be written says so, and leaves no file.
    const QString nowhere = dir.filePath("no such folder/units.csv");
    dialogs_.tableAnswers = {ScriptedDialogs::TableFile{nowhere, 0}};
    QTest::mouseClick(c.saveTableButton, Qt::LeftButton);
    QCOMPARE(dialogs_.tableKinds[1].second, kind);
    QCOMPARE(dialogs_.errorDialogs.size(), 1);
    QCOMPARE(dialogs_.errorDialogs[0].first, QString("UnitBatch"));
    QVERIFY(dialogs_.errorDialogs[0].second.startsWith("Таблица не сохранена: "));
    QVERIFY(!QFileInfo::exists(nowhere));
    QCOMPARE(savedLabel->toolTip(), "Таблица сохранена: " + QDir::toNativeSeparators(table));
}

// The table sorts from the keyboard: the Menu key (or Shift+F10) on it opens
// the sort menu, whose entries the arrow keys and Enter choose.
void PreviewTest::sortingFromTheKeyboard_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Menu") << Qt::Key_Menu << Qt::KeyboardModifiers();
    QTest::newRow("Shift+F10") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void PreviewTest::sortingFromTheKeyboard() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    c.PageControl1->setCurrentWidget(c.previewPage);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    SetUpAndLoad(form, remastered_);
    QVERIFY(WaitForPreview(form));
    c.previewTable->setFocus(Qt::TabFocusReason);

    // Picks the menu's entry `down` rows below its first with the keyboard.
    const auto choose = [&](int down) {
        QStringList entries;
        QTimer::singleShot(0, [&entries, down] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions()) entries.append(action->text());
            for (int i = 0; i <= down; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(c.previewTable, key, modifiers);
        return entries;
    };
    const QStringList entries = choose(1);  // the second column, "Юнит"
    QCOMPARE(entries.size(), kPreviewColumns + 3);
    QCOMPARE(entries[1], QString("По столбцу «Юнит»"));
    QCOMPARE(entries[4], QString("По столбцу «Боевой дух»"));
    QCOMPARE(form.Preview().Model()->Sort(),
             (PreviewSort{static_cast<int>(PreviewColumn::Name), Qt::AscendingOrder}));
    choose(kPreviewColumns + 1);  // past the separator: "По убыванию"
    QCOMPARE(form.Preview().Model()->Sort(),
             (PreviewSort{static_cast<int>(PreviewColumn::Name), Qt::DescendingOrder}));
    QCOMPARE(c.previewTable->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(form.focusWidget(), c.previewTable);
}

using RecipeEdit = std::function<void(ConversionSettings&)>;
Q_DECLARE_METATYPE(RecipeEdit)

// The summary's counts are those of the engine's records of the same run:
// the units, those whose values change ("0 → 0" no change), the lines whose
// text changes, the findings of the engine's check; and the table marks the
// new values outside the limit table by whether they were outside before.
void PreviewTest::countsAreTheEnginesRecords_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<RecipeEdit>("edit");
    // For each unit in file order: unchanged, or the change column's colour.
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("morale set to 5: the first unit keeps its 5")
        << "units.txt" << RecipeEdit([](ConversionSettings& s) {
               s.changeMode = ChangeMode::Absolute;
               s.absoluteValue = 5;
           })
        << QStringList{"unchanged", "changed", "changed"};
    QTest::newRow("morale times 1: nothing changes")
        << "units.txt" << RecipeEdit([](ConversionSettings& s) { s.wholePart = 1; })
        << QStringList{"unchanged", "unchanged", "unchanged"};
    // Hit points 15 at most: 20 was outside already, 15 and a general's 2
    // the run takes out, 1 stays inside at 10.
    QTest::newRow("hit points times 10") << "limits.txt" << RecipeEdit([](ConversionSettings& s) {
        s.characteristic = Characteristic::Field;
        s.field = {"stat_health", 1};
        s.wholePart = 10;
    }) << QStringList{"still outside", "changed", "unusable", "unusable"};
    QTest::newRow("no units") << "" << RecipeEdit([](ConversionSettings&) {}) << QStringList{};
}

void PreviewTest::countsAreTheEnginesRecords() {
    QFETCH(QString, fixture);
    QFETCH(RecipeEdit, edit);
    QFETCH(QStringList, marks);
    QTemporaryDir dir;
    QString input = dir.filePath("export_descr_unit.txt");
    if (fixture.isEmpty()) {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; no units here\r\n");
    } else {
        input = CopyFixture(dir, kFixtures + "/" + fixture);
    }
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    ConversionSettings settings;
    edit(settings);
    form.ShowSettings(settings);
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    QVERIFY(!form.Preview().Model()->Result().error);

    const Recipe recipe = form.CurrentRecipe();
    QVERIFY(recipe.rules.front() == settings);
    const EngineRun engine(input, recipe);
    const std::vector<UnitRecord> units = UnitsOf(input);
    const QStringList summary = c.previewSummary->text().split('\n');
    QCOMPARE(summary.size(), 2);
    if (units.empty()) {
        QCOMPARE(summary[0], QString("В файле нет юнитов: преобразованию нечего менять"));
    } else {
        QCOMPARE(summary[0],
                 QString("Юнитов: %1 · выбрано: %1 · изменится юнитов: %2 · изменится строк: %3")
                     .arg(units.size())
                     .arg(engine.changing.size())
                     .arg(engine.lines.size()));
    }
    QCOMPARE(summary[1], QString("Замечаний: %1").arg(EngineFindings(input, recipe)));
    QCOMPARE(c.previewTable->model()->rowCount(), marks.size());

    for (int row = 0; row < marks.size(); ++row) {
        const QAbstractItemModel* model = c.previewTable->model();
        const bool changes = engine.changing.count(units[row].typeLineNumber) > 0;
        QCOMPARE(marks[row] != "unchanged", changes);
        QCOMPARE(model->data(model->index(row, 0), Qt::BackgroundRole).isValid(), changes);
        QCOMPARE(CellText(form, row, PreviewColumn::Change).isEmpty(), !changes);
        const QVariant colour = model->data(
            model->index(row, static_cast<int>(PreviewColumn::Change)), Qt::ForegroundRole);
        QCOMPARE(colour, marks[row] == "unusable" ? QVariant(PreviewModel::kUnusableValue)
                         : marks[row] == "still outside"
                             ? QVariant(PreviewModel::kStillOutsideValue)
                             : QVariant());
    }
}

// "Строки": the engine's rewritten lines, each with its number, as read and
// as written, and the numbers that change marked; those of the unit selected
// in the table, or every unit's.
void PreviewTest::linesViewShowsTheRewrittenLines() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, kFixtures + "/units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    const EngineRun engine(input, form.CurrentRecipe());
    QCOMPARE(engine.lines.size(), std::size_t{3});

    auto* linesRadio = form.findChild<QRadioButton*>("linesViewRadio");
    auto* allUnits = form.findChild<QCheckBox*>("allUnitsBox");
    auto* lines = form.findChild<QTableView*>("previewLines");
    QVERIFY(linesRadio && allUnits && lines);
    c.PageControl1->setCurrentWidget(c.previewPage);
    QTest::mouseClick(linesRadio, Qt::LeftButton);
    QVERIFY(lines->isVisible());
    QVERIFY(allUnits->isEnabled());

    const auto shown = [lines] {
        QStringList rows;
        const QAbstractItemModel* model = lines->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column) {
                cells.append(model->index(row, column).data().toString());
            }
            rows.append(cells.join(" | "));
        }
        return rows;
    };
    QStringList every;
    for (const EngineRun::Line& line : engine.lines) {
        every.append(QString("%1 | %2 | %3")
                         .arg(line.line)
                         .arg(DecodeUnitText(line.before), DecodeUnitText(line.after)));
    }
    // No unit selected yet: every unit's lines.
    QCOMPARE(shown(), every);

    // The second unit selected in the table: its line alone.
    c.previewTable->setCurrentIndex(c.previewTable->model()->index(1, 0));
    QCOMPARE(shown(), QStringList{every[1]});
    const QModelIndex after = lines->model()->index(0, PreviewLinesModel::After);
    // The run writes the morale line with its blanks narrowed.
    QCOMPARE(after.data(Qt::AccessibleTextRole).toString(),
             QString("stat_mental  [14], disciplined, trained"));
    QCOMPARE(lines->model()->index(0, PreviewLinesModel::Before).data(Qt::AccessibleTextRole),
             QVariant("stat_mental      [7], disciplined, trained"));
    QCOMPARE(after.data(PreviewLinesModel::kChangedRole).toList(), QVariantList{QPoint(13, 2)});

    QTest::mouseClick(allUnits, Qt::LeftButton);
    QCOMPARE(shown(), every);
    QTest::mouseClick(allUnits, Qt::LeftButton);
    QCOMPARE(shown(), QStringList{every[1]});
}

// The findings' list is a Tab stop; Enter or a double click on a finding
// shows the table with its unit's row selected.
void PreviewTest::findingGoesToItsUnitFromTheKeyboard() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, kFixtures + "/limits.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ConversionSettings settings;
    settings.characteristic = Characteristic::Field;
    settings.field = {"stat_health", 1};
    settings.wholePart = 10;
    form.ShowSettings(settings);
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    c.PageControl1->setCurrentWidget(c.previewPage);
    // Sorted by name, so that a unit's row is not its place in the file.
    c.previewTable->sortByColumn(static_cast<int>(PreviewColumn::Name), Qt::DescendingOrder);

    auto* findingsRadio = form.findChild<QRadioButton*>("findingsViewRadio");
    auto* findings = form.findChild<QTableView*>("previewFindings");
    QVERIFY(findingsRadio && findings);
    findingsRadio->setFocus();
    QTest::keyClick(findingsRadio, Qt::Key_Space);
    QVERIFY(findings->isVisible());
    // Tab from the switch reaches the list.
    for (int i = 0; i < 8 && QApplication::focusWidget() != findings; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), findings);

    const QAbstractItemModel* model = findings->model();
    QVERIFY(model->rowCount() >= 3);
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto unitLine = model->index(row, 0).data(FindingsModel::kUnitLineRole).toULongLong();
        QVERIFY(unitLine != 0);
        findingsRadio->setChecked(true);
        findings->setFocus();
        findings->setCurrentIndex(model->index(row, FindingsModel::Message));
        if (row % 2 == 0) {
            QTest::keyClick(findings, Qt::Key_Return);
        } else {
            const QRect cell = findings->visualRect(model->index(row, FindingsModel::Message));
            QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(findings->isVisible());  // a single click stays in the list
            QTest::mouseDClick(findings->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QVERIFY2(c.previewTable->isVisible(), qPrintable(QString::number(row)));
        QCOMPARE(QApplication::focusWidget(), c.previewTable);
        const int shownRow = c.previewTable->currentIndex().row();
        QVERIFY(shownRow >= 0);
        QCOMPARE(form.Preview().Model()->Unit(shownRow).typeLineNumber, unitLine);
        QVERIFY(c.previewTable->selectionModel()->isRowSelected(shownRow, {}));
    }
}

// "Открыть в отдельном окне": a window that can be resized and maximised,
// showing the page's summary and table, which follows a setting changed.
void PreviewTest::ownWindowFollowsTheSettings() {
    QTemporaryDir dir;
    const QString input = CopyFixture(dir, kFixtures + "/units.txt");
    dialogs_ = {};
    TForm1 form(dialogs_);
    const WindowControls c(form);
    form.show();
    SetUpAndLoad(form, input);
    QVERIFY(WaitForPreview(form));
    c.PageControl1->setCurrentWidget(c.previewPage);
    QTest::mouseClick(form.findChild<QPushButton*>("previewWindowButton"), Qt::LeftButton);
    PreviewWindow* window = form.Preview().Window();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window->minimumSize() != window->maximumSize());
    QVERIFY(window->windowTitle().contains("export_descr_unit.txt"));
    window->resize(900, 700);
    QCOMPARE(window->size(), QSize(900, 700));
    window->showMaximized();
    QVERIFY(QTest::qWaitFor([window] { return window->isMaximized(); }));

    QTableView* table = window->View().Table();
    const auto changeText = [](QTableView* view, int row) {
        return view->model()->index(row, static_cast<int>(PreviewColumn::Change)).data().toString();
    };
    QCOMPARE(window->View().Summary()->text(), c.previewSummary->text());
    QCOMPARE(changeText(table, 0), QString("5 → 10"));

    c.SpinEdit8->SetText("3");
    QVERIFY(WaitForPreview(form));
    QCOMPARE(changeText(table, 0), QString("5 → 15"));
    QCOMPARE(changeText(c.previewTable, 0), QString("5 → 15"));
    QCOMPARE(window->View().Summary()->text(), c.previewSummary->text());
    // A second click brings the same window back.
    window->close();
    QTest::mouseClick(form.findChild<QPushButton*>("previewWindowButton"), Qt::LeftButton);
    QCOMPARE(form.Preview().Window(), window);
    QVERIFY(window->isVisible());
    // It closes with the form.
    QVERIFY(form.close());
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
