// What the window adds to a conversion: the same generated file of 100,000
// units converted by clicking the start button of an offscreen window, and by
// the engine alone with an observer that ignores everything.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>

#include "run/run_conversion.h"
#include "unit1.h"
#include "user_dialogs.h"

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
            form.Edit1->setText(File().path);
            state.ResumeTiming();

            form.Button1->click();

            state.PauseTiming();
            if (dialogs.shown || form.Label10->text() != QStringLiteral("Анализ завершен")) {
                state.SkipWithError("the run through the window did not finish");
            }
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * File().bytes);
    state.counters["units"] = kUnits;
}

BENCHMARK(BM_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Window)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    File();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
