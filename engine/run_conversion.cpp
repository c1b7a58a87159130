#include "run_conversion.h"

#include <string_view>

#include "analyse.h"
#include "discarding_sink.h"
#include "line_kinds.h"
#include "output_path.h"
#include "run_stopped.h"
#include "text_ops.h"
#include "unit_block.h"
#include "unit_filter.h"
#include "unit_record.h"

namespace unitbatch {
namespace {

// Lines outside unit blocks are streamed through in pieces of this size; only
// the head of a line is needed to see whether it starts a block.
constexpr std::size_t kLineHead = 64 * 1024;

// Stands in for a stop flag when a run is given none, so that the line loop
// needs one load per line and no test for a missing flag.
constexpr std::atomic<bool> kNeverStop{false};

[[noreturn, gnu::cold, gnu::noinline]] void Stop() { throw RunStopped(); }

// Checked before every line; relaxed, as the flag only ever goes from unset to
// set and carries no data with it.
inline void StopIfRequested(const std::atomic<bool>& stopRequested) {
    if (stopRequested.load(std::memory_order_relaxed)) Stop();
}

// Gathers the block after its type line, up to and including the ownership
// line (stored trimmed). False when the input ended first.
bool GatherBlock(LineReader& input, UnitBlock& block, const std::atomic<bool>& stopRequested) {
    while (!input.AtEnd()) {
        StopIfRequested(stopRequested);
        std::string& line = block.AppendLine();
        input.ReadLine(line);
        if (IsOwnershipLine(line)) {
            TrimInPlace(line);
            return true;
        }
    }
    return false;
}

// The status for a unit, built at its exact size: the type line may be huge,
// and a chain of appends would hold several growing copies of it at once.
std::string QuotedStatus(const std::string& typeLine) {
    const std::string_view prefix = kAnalysingStatus;
    std::string status;
    status.reserve(prefix.size() + typeLine.size() + 2);
    status.append(prefix).append(1, '"').append(typeLine).append(1, '"');
    return status;
}

}  // namespace

namespace {

// Analyses a block as the plain loop does, and reports its record: the fields
// as read, whether the filter selected the unit and, when the change stage
// rewrote the morale, the new morale.
void AnalyseAndReport(UnitBlock& block, bool gathered, std::uint64_t typeLineNumber,
                      const TConversionSettings& settings, RunObserver& observer,
                      UnitReportSink& report) {
    UnitRecord record = ReadUnitRecord(block, typeLineNumber);
    if (gathered) {
        // The filter only reads, and raises the errors Analyse raises first.
        record.selected = FilterUnit(block, settings).selected;
        Analyse(block, settings, observer);
        if (record.selected && settings.characteristic == kMorale) {
            record.moraleAfter = LastMorale(block);
        }
    }
    report.AddUnit(record);
}

// The line loop. With kReporting it also counts lines and reports every
// block; without, it is the plain loop and pays nothing for reports.
template <bool kReporting>
void ConvertLinesWith(LineReader& input, LineWriter& output, const TConversionSettings& settings,
                      RunObserver& observer, const std::atomic<bool>& stop,
                      UnitReportSink* report) {
    UnitBlock block;
    std::string line;
    [[maybe_unused]] std::uint64_t lineNumber = 0;
    while (!input.AtEnd()) {
        StopIfRequested(stop);
        const bool whole = input.ReadLine(line, kLineHead);
        if constexpr (kReporting) ++lineNumber;
        if (!IsTypeLine(line)) {
            output.Write(line);
            if (!whole) input.CopyRest(output);
            output.EndLine();
            continue;
        }
        if (!whole) input.ReadRest(line);

        observer.SetStatus(QuotedStatus(line));
        observer.ProcessEvents();

        block.Clear();
        block.AppendLine().swap(line);  // the block takes the line, `line` a spare buffer
        const bool gathered = GatherBlock(input, block, stop);
        if constexpr (kReporting) {
            AnalyseAndReport(block, gathered, lineNumber, settings, observer, *report);
            lineNumber += block.size() - 1;
        } else if (gathered) {
            Analyse(block, settings, observer);
        }
        for (const std::string& blockLine : block) output.WriteLine(blockLine);
    }
}

// The whole conversion of `input`, with everything written thrown away.
void DryRun(ByteSource& input, const TConversionSettings& settings, RunObserver& observer,
            const RunOptions& options) {
    try {
        DiscardingSink nowhere;
        LineReader reader(input);
        LineWriter writer(nowhere);
        ConvertLines(reader, writer, settings, observer, options.stopRequested, options.unitReport);
        input.Close();
    } catch (...) {
        try {
            input.Close();
        } catch (...) {
        }
        throw;
    }
    observer.SetStatus(kFinishedStatus);
}

}  // namespace

void ConvertLines(LineReader& input, LineWriter& output, const TConversionSettings& settings,
                  RunObserver& observer, const std::atomic<bool>* stopRequested,
                  UnitReportSink* report) {
    const std::atomic<bool>& stop = stopRequested != nullptr ? *stopRequested : kNeverStop;
    if (report != nullptr) {
        ConvertLinesWith<true>(input, output, settings, observer, stop, report);
    } else {
        ConvertLinesWith<false>(input, output, settings, observer, stop, nullptr);
    }
}

void RunConversion(const std::string& inputPath, const TConversionSettings& settings,
                   RunObserver& observer, const RunOptions& options) {
    const std::unique_ptr<FileSystem> files = DefaultFileSystem();
    RunConversion(inputPath, settings, observer, *files, options);
}

void RunConversion(const std::string& inputPath, const TConversionSettings& settings,
                   RunObserver& observer, FileSystem& files, const RunOptions& options) {
    std::unique_ptr<ByteSource> input = files.OpenInput(inputPath);
    if (options.dryRun) return DryRun(*input, settings, observer, options);
    const std::string outputPath = OutputPathFor(inputPath);
    TemporaryOutput output = files.CreateTemporary(outputPath);
    try {
        observer.AddLogLine(kFileCreatedLog + outputPath);
        LineReader reader(*input);
        LineWriter writer(*output.sink);
        ConvertLines(reader, writer, settings, observer, options.stopRequested, options.unitReport);
        writer.Flush();
        if (options.syncOutput) output.sink->Sync();
        output.sink->Close();
        input->Close();
        // The last moment a stop can keep the earlier output.
        if (options.stopRequested != nullptr) StopIfRequested(*options.stopRequested);
        files.Replace(output.path, outputPath);
    } catch (...) {
        // The final name keeps what it held; the partial file goes.
        output.sink->Abort();
        files.Remove(output.path);
        try {
            input->Close();
        } catch (...) {
        }
        throw;
    }
    if (options.syncOutput) files.SyncFolder(FolderOf(outputPath));
    // Reported only once the output is in place under its final name.
    observer.SetStatus(kFinishedStatus);
}

}  // namespace unitbatch
