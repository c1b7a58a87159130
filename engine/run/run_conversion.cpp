#include "run/run_conversion.h"

#include "conversion_error.h"
#include "lines/discarding_sink.h"
#include "platform/output_path.h"
#include "run/convert_lines.h"
#include "run/run_stopped.h"

namespace unitbatch {
namespace {

// The whole conversion of `input`, with everything written thrown away.
void DryRun(ByteSource& input, std::span<const ConversionSettings> rules, RunObserver& observer,
            const RunOptions& options) {
    try {
        DiscardingSink nowhere;
        LineReader reader(input, LineReader::kDefaultBufferSize, options.keepLayout);
        LineWriter writer(nowhere);
        ConvertLines(reader, writer, rules, observer, options.stopRequested, options.unitReport,
                     options.clamp);
        input.Close();
    } catch (...) {
        try {
            input.Close();
        } catch (...) {
        }
        throw;
    }
    observer.Finished();
}

}  // namespace

void RunConversion(const std::string& inputPath, const ConversionSettings& settings,
                   RunObserver& observer, const RunOptions& options) {
    const std::unique_ptr<FileSystem> files = DefaultFileSystem();
    RunConversion(inputPath, settings, observer, *files, options);
}

void RunConversion(const std::string& inputPath, const ConversionSettings& settings,
                   RunObserver& observer, FileSystem& files, const RunOptions& options) {
    RunConversion(inputPath, std::span<const ConversionSettings>(&settings, 1), observer, files,
                  options);
}

void RunConversion(const std::string& inputPath, std::span<const ConversionSettings> rules,
                   RunObserver& observer, FileSystem& files, const RunOptions& options) {
    std::unique_ptr<ByteSource> input = files.OpenInput(inputPath);
    if (options.dryRun) return DryRun(*input, rules, observer, options);
    const std::string outputPath = OutputPathFor(inputPath);
    TemporaryOutput output = files.CreateTemporary(outputPath);
    try {
        observer.OutputCreated(outputPath);
        LineReader reader(*input, LineReader::kDefaultBufferSize, options.keepLayout);
        LineWriter writer(*output.sink);
        ConvertLines(reader, writer, rules, observer, options.stopRequested, options.unitReport,
                     options.clamp);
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
    if (options.syncOutput) {
        try {
            files.SyncFolder(FolderOf(outputPath));
        } catch (ConversionError& e) {
            e.SetOutputInPlace();
            throw;
        }
    }
    // Reported only once the output is in place under its final name.
    observer.Finished();
}

}  // namespace unitbatch
