#include "run_conversion.h"

#include <string_view>

#include "analyse.h"
#include "line_kinds.h"
#include "output_path.h"
#include "run_stopped.h"
#include "text_ops.h"
#include "unit_block.h"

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

void ConvertLines(LineReader& input, LineWriter& output, const TConversionSettings& settings,
                  RunObserver& observer, const std::atomic<bool>* stopRequested) {
    const std::atomic<bool>& stop = stopRequested != nullptr ? *stopRequested : kNeverStop;
    UnitBlock block;
    std::string line;
    while (!input.AtEnd()) {
        StopIfRequested(stop);
        const bool whole = input.ReadLine(line, kLineHead);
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
        if (GatherBlock(input, block, stop)) Analyse(block, settings, observer);
        for (const std::string& blockLine : block) output.WriteLine(blockLine);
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
    const std::string outputPath = OutputPathFor(inputPath);
    TemporaryOutput output = files.CreateTemporary(outputPath);
    try {
        observer.AddLogLine(kFileCreatedLog + outputPath);
        LineReader reader(*input);
        LineWriter writer(*output.sink);
        ConvertLines(reader, writer, settings, observer, options.stopRequested);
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
