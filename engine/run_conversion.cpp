#include "run_conversion.h"

#include <string_view>

#include "analyse.h"
#include "line_kinds.h"
#include "output_path.h"
#include "posix_file_system.h"
#include "text_ops.h"
#include "unit_block.h"

namespace unitbatch {
namespace {

// Lines outside unit blocks are streamed through in pieces of this size; only
// the head of a line is needed to see whether it starts a block.
constexpr std::size_t kLineHead = 64 * 1024;

// Gathers the block after its type line, up to and including the ownership
// line (stored trimmed). False when the input ended first.
bool GatherBlock(LineReader& input, UnitBlock& block) {
    while (!input.AtEnd()) {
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
                  RunObserver& observer) {
    UnitBlock block;
    std::string line;
    while (!input.AtEnd()) {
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
        if (GatherBlock(input, block)) Analyse(block, settings, observer);
        for (const std::string& blockLine : block) output.WriteLine(blockLine);
    }
}

void RunConversion(const std::string& inputPath, const TConversionSettings& settings,
                   RunObserver& observer) {
    PosixFileSystem files;
    RunConversion(inputPath, settings, observer, files);
}

void RunConversion(const std::string& inputPath, const TConversionSettings& settings,
                   RunObserver& observer, FileSystem& files) {
    std::unique_ptr<ByteSource> input = files.OpenInput(inputPath);
    const std::string outputPath = OutputPathFor(inputPath);
    std::unique_ptr<ByteSink> output = files.CreateOutput(outputPath, *input);
    try {
        observer.AddLogLine(kFileCreatedLog + outputPath);
        LineReader reader(*input);
        LineWriter writer(*output);
        ConvertLines(reader, writer, settings, observer);
        writer.Close();
        input->Close();
    } catch (...) {
        // No incomplete output may be left looking like a finished one.
        output->Abort();
        files.Remove(outputPath);
        try {
            input->Close();
        } catch (...) {
        }
        throw;
    }
    // Reported only once the output is complete on disk.
    observer.SetStatus(kFinishedStatus);
}

}  // namespace unitbatch
