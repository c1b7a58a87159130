// What the window adds to a conversion: the same generated file of 100,000
// units converted by clicking the start button of an offscreen window, and by
// the engine alone with an observer that ignores everything.
//
// Then the log panel's share of it, for the window's own log view (TLogView)
// beside a read-only QPlainTextEdit: the same run on its own thread with its
// log lines shown in each, in the batches the window gets (RunThread), and
// the first frame each draws of the whole log of that run.
//
// Last the preview page: the time from a setting change to the table filled
// with the new preview and drawn, for a real-sized file (0.6 MB) and for the
// file of 100,000 units; and, while the preview of that file is computed, the
// longest time the window's thread was kept from its events.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "log_view.h"
#include "platform/file_system.h"
#include "preview_model.h"
#include "preview_page.h"
#include "run/run_conversion.h"
#include "run_log.h"
#include "run_thread.h"
#include "unit1.h"
#include "unit_file_generator.h"
#include "unit_text.h"
#include "user_dialogs.h"
#include "window_fonts.h"

namespace {

constexpr int kUnits = 100000;

// One unit block as the game's files write them, about 800 bytes.
std::string UnitBlock(int n) {
    const std::string id = std::to_string(n);
    return "type             Generated Unit " + id +
           "\r\n"
           "dictionary       generated_unit_" +
           id +
           "\r\n"
           "category         infantry\r\n"
           "class            light\r\n"
           "voice_type       Light_1\r\n"
           "soldier          generated_unit_" +
           id +
           ", 40, 0, 1\r\n"
           "attributes       sea_faring, hide_forest, can_sap\r\n"
           "formation        1.2, 1.2, 2.4, 2.4, 4, square\r\n"
           "stat_health      1, 0\r\n"
           "stat_pri         7, 4, no, 0, 0, melee, simple, piercing, spear, 25 ,1\r\n"
           "stat_pri_attr    spear, light_spear\r\n"
           "stat_sec         0, 0, no, 0, 0, no, no, no, none, 25 ,1\r\n"
           "stat_pri_armour  2, 3, 4, flesh\r\n"
           "stat_sec_armour  0, 1, flesh\r\n"
           "stat_heat        1\r\n"
           "stat_ground      1, 0, 0, 0\r\n"
           "stat_mental      " +
           std::to_string(2 + n % 12) +
           ", normal, untrained\r\n"
           "stat_charge_dist 30\r\n"
           "stat_fire_delay  0\r\n"
           "stat_food        60, 300\r\n"
           "stat_cost        1, 300, 100, 50, 70, 300\r\n"
           "ownership        egypt, carthage, slave\r\n"
           "\r\n";
}

struct BenchFile {
    BenchFile() {
        path = dir.filePath(QStringLiteral("export_descr_unit.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write("; generated for the window benchmark\r\n\r\n");
        for (int n = 0; n < kUnits; ++n) {
            const std::string block = UnitBlock(n);
            file.write(block.data(), static_cast<qint64>(block.size()));
        }
        bytes = file.size();
    }
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
};

BenchFile& File() {
    static BenchFile file;
    return file;
}

// Dialogs that must not appear in a successful run: they only note it.
class SilentDialogs : public unitbatch::UserDialogs {
  public:
    void ShowErrorDialog(const QString&, const QString&) override { shown = true; }
    void ShowStopBox(const QString&, const QString&, const QString&) override { shown = true; }
    std::optional<QString> ChooseInputFile(QWidget*, const QString&, const QString&, const QString&,
                                           const QString&) override {
        return std::nullopt;
    }
    std::optional<TableFile> ChooseTableFile(QWidget*, const QString&, const QString&,
                                             const QStringList&, int) override {
        return std::nullopt;
    }
    std::optional<QString> ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&,
                                          const QString&) override {
        return std::nullopt;
    }
    bool shown = false;
};

void BM_Engine(benchmark::State& state) {
    const std::string path = File().path.toStdString();
    const unitbatch::ConversionSettings settings;
    for (auto _ : state) {
        unitbatch::NullRunObserver observer;
        unitbatch::RunConversion(path, settings, observer);
    }
    state.SetBytesProcessed(state.iterations() * File().bytes);
    state.counters["units"] = kUnits;
}

void BM_Window(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SilentDialogs dialogs;
        {
            unitbatch::TForm1 form(dialogs);
            form.show();
            QApplication::processEvents();
            form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(File().path);
            QEventLoop untilFinished;
            QObject::connect(&form, &unitbatch::TForm1::RunFinished, &untilFinished,
                             &QEventLoop::quit);
            state.ResumeTiming();

            form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            untilFinished.exec();

            state.PauseTiming();
            if (dialogs.shown || form.findChild<QLabel*>(QStringLiteral("Label10"))->text() !=
                                     QStringLiteral("Анализ завершен")) {
                state.SkipWithError("the run through the window did not finish");
            }
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * File().bytes);
    state.counters["units"] = kUnits;
}

// The two log widgets, as the window would make them: 665 × 297 pixels in the
// window's font, read-only, long lines wrapped, fed lines of unit text.
void Prepare(unitbatch::TLogView& log) {
    log.setFont(unitbatch::WindowFont());
    log.resize(665, 297);
}
void Append(unitbatch::TLogView& log, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) log.AppendUnitTextLine(line);
    log.ShowAppended();
}

void Prepare(QPlainTextEdit& log) {
    log.setFont(unitbatch::WindowFont());
    log.resize(665, 297);
    log.setReadOnly(true);
    log.setUndoRedoEnabled(false);
    log.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    log.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log.setTabStopDistance(8 * log.fontMetrics().averageCharWidth());
}
// One batch as one appended text: each line becomes a block of its own.
void Append(QPlainTextEdit& log, const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        unitbatch::AppendUnitText(text, line);
    }
    log.appendPlainText(text);
}

// Runs the conversion on its own thread with its log shown in `log` the way
// the window shows it: the batches that reach the window's thread go to the
// log as they come; at the end the last frame is drawn.
template <typename Log>
void BM_LogDuringRun(benchmark::State& state) {
    const std::string path = File().path.toStdString();
    const std::unique_ptr<unitbatch::FileSystem> files = unitbatch::DefaultFileSystem();
    for (auto _ : state) {
        state.PauseTiming();
        {
            Log log;
            Prepare(log);
            log.show();
            QApplication::processEvents();
            unitbatch::RunThread run;
            std::vector<std::string> lines;
            QObject::connect(&run, &unitbatch::RunThread::Output,
                             [&](const unitbatch::RunOutput& output) {
                                 std::size_t start = 0;
                                 for (const std::size_t end : output.lineEnds) {
                                     lines.emplace_back(output.log, start, end - start);
                                     start = end;
                                 }
                                 Append(log, lines);
                                 lines.clear();
                             });
            QEventLoop untilEnded;
            QObject::connect(&run, &unitbatch::RunThread::Ended, &untilEnded, &QEventLoop::quit);
            state.ResumeTiming();

            run.Start(path, {unitbatch::ConversionSettings{}}, false, *files);
            untilEnded.exec();
            log.repaint();

            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * File().bytes);
    state.counters["units"] = kUnits;
}

// The log lines of the run above, as the engine gives them.
const std::vector<std::string>& RunLog() {
    static const std::vector<std::string> lines = [] {
        class Collector : public unitbatch::RunLog {
          public:
            void SetStatus(std::string_view) override {}
            void AddLogLine(std::string_view line) override { lines.emplace_back(line); }
            std::vector<std::string> lines;
        } collector;
        unitbatch::RunConversion(File().path.toStdString(), unitbatch::ConversionSettings{},
                                 collector);
        return collector.lines;
    }();
    return lines;
}

// The first frame of a log that holds the whole run's log, shown at its end:
// showing it (which lays it out) and drawing it, into a picture so that no
// platform decides when.
template <typename Log>
void BM_LogFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Log log;
            Prepare(log);
            Append(log, RunLog());
            state.ResumeTiming();

            log.show();
            benchmark::DoNotOptimize(log.grab());

            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(RunLog().size());
}

// A unit file of real size, as the remastered edition's: about 0.6 MB.
const QString& RealSizedFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("export_descr_unit.txt"));
        unitbatch::testing::WriteUnitFile(file.toStdString(), 600 * 1024,
                                          unitbatch::testing::UnitFileStyle::Remastered);
        return file;
    }();
    return path;
}

// A window on the preview page with the preview of `path` shown.
class PreviewWindow {
  public:
    explicit PreviewWindow(const QString& path)
        : form(dialogs),
          table(form.findChild<QTableView*>(QStringLiteral("previewTable"))),
          characteristic(form.findChild<QComboBox*>(QStringLiteral("ComboBox1"))) {
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        pages->setCurrentWidget(&form.Preview());
        form.show();
        QApplication::processEvents();
        form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(path);
        form.LoadPreview();
        WaitForTable();
    }

    // Lets the quiet time of the last change pass, so that the next one
    // starts its preview at once.
    static void WaitQuietTime() {
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() <= unitbatch::PreviewPage::kQuietMs) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // Changes the characteristic, as a user picks another from the list.
    void ChangeSetting() {
        characteristic->setCurrentIndex(characteristic->currentIndex() == 0 ? 1 : 0);
    }

    // Handles events until the table shows the latest preview, then draws it.
    void WaitForTable() {
        while (form.Preview().Pending()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QApplication::processEvents();
        table->viewport()->repaint();
    }

    bool Filled(int units) const {
        return !form.Preview().Model()->Result().error && table->model()->rowCount() == units;
    }

    SilentDialogs dialogs;
    unitbatch::TForm1 form;
    QTableView* table;
    QComboBox* characteristic;
};

// From a setting change to the table filled with the new preview and drawn.
void BM_PreviewAfterChange(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    const QString& path = large ? File().path : RealSizedFile();
    PreviewWindow window(path);
    const int units = window.table->model()->rowCount();
    for (auto _ : state) {
        PreviewWindow::WaitQuietTime();
        QElapsedTimer filled;
        filled.start();
        window.ChangeSetting();
        window.WaitForTable();
        state.SetIterationTime(static_cast<double>(filled.nsecsElapsed()) / 1e9);
        if (!window.Filled(units)) state.SkipWithError("the preview was not shown");
    }
    state.counters["units"] = units;
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}

// The processor time the calling thread has used, in nanoseconds.
qint64 ThreadTimeNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The longest time the window's thread went without handling its events,
// from a setting change until the preview of 100,000 units is shown and
// drawn: a timer that fires whenever the thread is idle notes every gap.
// `longest_stall_ms` is the gap as the user sees it, which includes the time
// the system gave to other threads and programs; `longest_busy_ms` is the
// processor time the window's thread itself used in its longest gap.
void BM_PreviewStall(benchmark::State& state) {
    PreviewWindow window(File().path);
    double longestMs = 0;
    double busiestMs = 0;
    for (auto _ : state) {
        PreviewWindow::WaitQuietTime();
        qint64 longest = 0;
        qint64 busiest = 0;
        QElapsedTimer since;
        qint64 busySince = 0;
        const auto gapEnds = [&] {
            longest = std::max(longest, since.nsecsElapsed());
            const qint64 now = ThreadTimeNs();
            busiest = std::max(busiest, now - busySince);
            busySince = now;
            since.start();
        };
        QTimer idle;
        idle.setInterval(0);
        QObject::connect(&idle, &QTimer::timeout, gapEnds);
        idle.start();
        QElapsedTimer whole;
        whole.start();
        since.start();
        busySince = ThreadTimeNs();
        window.ChangeSetting();
        window.WaitForTable();
        gapEnds();
        idle.stop();
        state.SetIterationTime(static_cast<double>(whole.nsecsElapsed()) / 1e9);
        longestMs = std::max(longestMs, static_cast<double>(longest) / 1e6);
        busiestMs = std::max(busiestMs, static_cast<double>(busiest) / 1e6);
        if (!window.Filled(kUnits)) state.SkipWithError("the preview was not shown");
    }
    state.counters["longest_stall_ms"] = longestMs;
    state.counters["longest_busy_ms"] = busiestMs;
}

// A click on a header of the table of 100,000 units: sorting it, on the
// window's thread, by the unit's name (text) and by its morale (numbers).
void BM_PreviewSort(benchmark::State& state) {
    PreviewWindow window(File().path);
    const int column = static_cast<int>(state.range(0) != 0 ? unitbatch::PreviewColumn::Morale
                                                            : unitbatch::PreviewColumn::Name);
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        window.table->sortByColumn(column, order);
        window.table->viewport()->repaint();
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}

BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_TEMPLATE(BM_LogDuringRun, unitbatch::TLogView)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_TEMPLATE(BM_LogDuringRun, QPlainTextEdit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_TEMPLATE(BM_LogFirstFrame, unitbatch::TLogView)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_TEMPLATE(BM_LogFirstFrame, QPlainTextEdit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_PreviewAfterChange)
    ->ArgName("units100k")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_PreviewStall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PreviewSort)
    ->ArgName("byMorale")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    File();  // written before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
