// Throughput of a whole conversion beside a plain buffered copy of the same
// file and beside splitting it into lines alone, all from and to the page
// cache; and the conversion once more with the output and its folder synced
// to disk, as the window and the companion do by default.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lines/line_reader.h"
#include "lines/line_scanner.h"
#include "platform/posix/posix_file_system.h"
#include "run/run_conversion.h"
#include "unit_file_generator.h"
#include "units/stat_catalogue.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 64u << 20;

struct BenchFile {
    BenchFile() {
        dir = fs::temp_directory_path() / ("unitbatch-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        input = (dir / "export_descr_unit.txt").string();
        units = unitbatch::testing::WriteUnitFile(input, kFileBytes);
        bytes = fs::file_size(input);
    }
    ~BenchFile() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
    std::string input;
    std::size_t units = 0;
    std::uintmax_t bytes = 0;
};

BenchFile& File() {
    static BenchFile file;
    return file;
}

// The benchmark's arguments: whether the output is synced to disk, and the
// stat changed, by its place in the catalogue (0 morale, 1 cost, 2
// recruitment turns, 6 attack, …).
void RunConversions(benchmark::State& state, unitbatch::ConversionSettings settings) {
    BenchFile& file = File();
    unitbatch::NullRunObserver observer;
    const unitbatch::RunOptions options{state.range(0) != 0, nullptr};
    const unitbatch::CatalogueStat& stat =
        unitbatch::StatCatalogue()[static_cast<std::size_t>(state.range(1))];
    settings.characteristic = stat.characteristic;
    settings.field = {std::string(stat.keyword), stat.field};
    for (auto _ : state) {
        unitbatch::RunConversion(file.input, settings, observer, options);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
    state.counters["units"] = static_cast<double>(file.units);
}

// The default settings: every unit's value multiplied by 2.0.
void BM_RunConversion(benchmark::State& state) {
    RunConversions(state, unitbatch::ConversionSettings{});
}

// A coefficient with a fraction (1.5), so every unit goes through the
// extended-precision multiplication and rounding.
void BM_RunConversionFractional(benchmark::State& state) {
    unitbatch::ConversionSettings settings;
    settings.wholePart = 1;
    settings.tenths = 5;
    RunConversions(state, settings);
}

void BM_BufferedCopy(benchmark::State& state) {
    BenchFile& file = File();
    const std::string output = (file.dir / "copy.txt").string();
    std::vector<char> buffer(256 * 1024);
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.input.c_str(), "rb");
        std::FILE* out = std::fopen(output.c_str(), "wb");
        if (in == nullptr || out == nullptr) {
            state.SkipWithError("cannot open the copy's files");
            break;
        }
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
            std::fwrite(buffer.data(), 1, n, out);
        }
        std::fclose(in);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

// The line splitting of a run alone: the file read through the line reader,
// every line found where it lies in the read buffer, nothing converted or
// written. The gap to the conversion is the work done on the lines.
void BM_SplitLines(benchmark::State& state) {
    BenchFile& file = File();
    unitbatch::PosixFileSystem files;
    std::size_t lines = 0;
    for (auto _ : state) {
        std::unique_ptr<unitbatch::ByteSource> input = files.OpenInput(file.input);
        unitbatch::LineReader reader(*input);
        std::string slow;
        while (!reader.AtEnd()) {
            const unitbatch::LineScanner::Halted halted =
                unitbatch::LineScanner(reader.Buffered(), reader.BufferedSize())
                    .ForEachLine(0, [&lines](std::size_t, std::size_t) {
                        ++lines;
                        return true;
                    });
            reader.Skip(halted.at);
            if (halted.why == unitbatch::LineScanner::Halt::Incomplete && reader.ReadMore()) {
                continue;
            }
            if (reader.AtEnd()) break;
            reader.ReadLine(slow);  // a line the buffer cannot hold whole, or with a stray CR
            ++lines;
        }
        input->Close();
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

// A recipe of 50 rules, each changing a stat of the catalogue in turn (add
// 1), every third one with a filter, on a file of the window's usual size
// (0.6 MB); the output not synced.
void BM_Recipe(benchmark::State& state) {
    namespace ub = unitbatch;
    static const fs::path dir =
        fs::temp_directory_path() / ("unitbatch-recipe-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string input = (dir / "export_descr_unit.txt").string();
    const std::size_t units = ub::testing::WriteUnitFile(input, 600 * 1024);
    std::vector<ub::ConversionSettings> rules(static_cast<std::size_t>(state.range(0)));
    const auto catalogue = ub::StatCatalogue();
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const ub::CatalogueStat& stat = catalogue[r % catalogue.size()];
        rules[r].characteristic = stat.characteristic;
        rules[r].field = {std::string(stat.keyword), stat.field};
        rules[r].function = ub::ChangeFunction::Add;
        rules[r].wholePart = 1;
        rules[r].changeRebalancedStats = r % 2 == 0;
        if (r % 3 == 0) {
            rules[r].useFilter = true;
            rules[r].useCategoryFilter = true;
            rules[r].categoryCavalry = false;
        }
    }
    ub::NullRunObserver observer;
    ub::RunOptions options;
    options.syncOutput = false;
    ub::PosixFileSystem files;
    for (auto _ : state) ub::RunConversion(input, rules, observer, files, options);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(input)));
    state.counters["units"] = static_cast<double>(units);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

BENCHMARK(BM_Recipe)
    ->ArgNames({"rules"})
    ->Arg(1)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BufferedCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RunConversion)
    ->ArgNames({"synced", "characteristic"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 6})
    ->Args({0, 3})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(BM_RunConversionFractional)
    ->ArgNames({"synced", "characteristic"})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
