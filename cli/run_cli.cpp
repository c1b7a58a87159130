#include "run_cli.h"

#include <exception>
#include <optional>

#include "check_command.h"
#include "cli_options.h"
#include "conversion_error.h"
#include "faction_lines_file.h"
#include "platform/file_system.h"
#include "platform/io_error_messages.h"
#include "platform/output_path.h"
#include "platform/stop_signals.h"
#include "recipe/recipe_file.h"
#include "report_output.h"
#include "run/csv_report.h"
#include "run/run_conversion.h"
#include "run_texts.h"
#include "stream_observer.h"

namespace unitbatch::cli {
namespace {

// The recipe in the file at `path`; RecipeError (naming the file, the line
// and the key) for one that cannot be used, including one that cannot be
// read.
Recipe ReadRecipeFile(const std::string& path, FileSystem& files) {
    std::string text;
    try {
        const std::unique_ptr<ByteSource> source = files.OpenInput(path);
        char buffer[64 * 1024];
        for (std::size_t got; (got = source->Read(buffer, sizeof buffer)) > 0;) {
            text.append(buffer, got);
        }
        source->Close();
    } catch (const ConversionError& e) {
        throw RecipeError(path + ": " + e.message());
    }
    return ReadRecipe(text, path);
}

// What a failure after the run has to say first: the run's new output is
// already in place, complete, whatever failed after it.
class CompletedRun {
  public:
    void Completed(const std::string& outputPath) { outputPath_ = outputPath; }

    void Tell(std::ostream& err) const {
        if (!outputPath_) return;
        err << "unitbatch-cli: the run completed and the new " << *outputPath_
            << " is in place, but:\n";
    }

  private:
    std::optional<std::string> outputPath_;
};

// Does `work`; a failure's message becomes the last line of `err`. Returns the
// exit status: 0 done, 1 failed or stopped.
template <typename Work>
int Reported(std::ostream& out, std::ostream& err, const CompletedRun& completed, Work&& work) {
    int status = 0;
    try {
        work();
    } catch (const ConversionError& e) {
        out.flush();
        completed.Tell(err);
        // The line that caused the error, when one did, then the message.
        if (e.line()) err << ErrorLineText(*e.line()) << '\n';
        err << e.message() << '\n';
        status = 1;
    } catch (const std::exception& e) {  // RunStopped among others
        out.flush();
        completed.Tell(err);
        err << e.what() << '\n';
        status = 1;
    }
    out.flush();
    err.flush();
    return status;
}

// The status once the standard streams are written out: the log, the report
// or the help lost is a failure, not a success. When the command failed
// already, its own message stays the last line.
int Checked(int status, StandardStream& out, StandardStream& err, const CompletedRun& completed) {
    out.flush();
    if (out.ErrorCode() != 0 && status == 0) {
        completed.Tell(err);
        err << "Standard output: " << IoErrorMessage(out.ErrorCode()) << '\n';
        status = 1;
    }
    // A message that standard error cannot take has nowhere else to go:
    // standard output holds the log or the report, which it would spoil.
    err.flush();
    if (err.ErrorCode() != 0 && status == 0) status = 1;
    return status;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, StandardStream& out, StandardStream& err,
           const std::function<void()>& beforeSignalEnd) {
    const std::unique_ptr<FileSystem> files = DefaultFileSystem();
    return RunCli(arguments, out, err, *files, beforeSignalEnd);
}

int RunCli(const std::vector<std::string>& arguments, StandardStream& out, StandardStream& err,
           FileSystem& files, const std::function<void()>& beforeSignalEnd) {
    CompletedRun completed;
    ParseResult parsed = ParseCommandLine(arguments);
    if (parsed.action == ParseResult::Action::Exit) {
        out << parsed.output;
        err << parsed.error;
        return Checked(parsed.exitCode, out, err, completed);
    }
    CliOptions& options = parsed.options;
    if (options.factionsFile) {
        const int status = Reported(out, err, completed, [&] {
            options.settings.factions = ReadFactionLines(*options.factionsFile);
        });
        if (status != 0) return Checked(status, out, err, completed);
    }
    if (options.saveRecipePath) {
        const int status = Reported(out, err, completed, [&] {
            const std::string text = WriteRecipe(Recipe{{options.settings}, options.keepLayout});
            ReportOutput recipe(*options.saveRecipePath, files, options.syncOutput);
            recipe.Sink().Write(text.data(), text.size());
            recipe.Commit(out);
        });
        return Checked(status, out, err, completed);
    }
    std::vector<ConversionSettings> rules{options.settings};
    if (options.recipePath) {
        // A recipe that cannot be used is a usage error; nothing is written.
        const int status = Reported(out, err, completed, [&] {
            Recipe recipe = ReadRecipeFile(*options.recipePath, files);
            rules = std::move(recipe.rules);
            options.keepLayout = options.keepLayout || recipe.keepLayout;
            options.clamp = options.clamp || recipe.clamp;
        });
        if (status != 0) return Checked(2, out, err, completed);
    }
    if (options.check) {
        // The planned run's rules: a recipe's, or those of the rule options.
        const bool planned = options.recipePath.has_value() || options.ruleGiven;
        const int status = CheckFile(options.inputPath,
                                     planned ? std::span<const ConversionSettings>(rules)
                                             : std::span<const ConversionSettings>(),
                                     options.keepLayout, out, err, files);
        return Checked(status, out, err, completed);
    }

    // While the run goes, SIGINT, SIGTERM and SIGHUP stop it at its next line;
    // it removes its temporary file, and then the program ends by that signal.
    // One that comes after the run's last check ends it too, once the log and
    // the report are out.
    StopSignals stopSignals;
    // A report on standard output keeps it for itself; the log goes aside.
    const bool reportToOut = options.reportPath == ReportOutput::kStandardOutput;
    StreamObserver observer(reportToOut || options.diff ? err : out);
    if (options.diff) observer.PrintDiff(out, options.inputPath, OutputPathFor(options.inputPath));
    observer.TellFindings(err, options.inputPath);
    int status = Reported(out, err, completed, [&] {
        try {
            std::optional<ReportOutput> report;
            std::optional<CsvReport> table;
            if (options.reportPath) {
                report.emplace(*options.reportPath, files, options.syncOutput);
                table.emplace(report->Sink(), rules, options.reportSeparator);
            }
            RunOptions run{options.syncOutput, &stopSignals.Received(), options.dryRun,
                           table ? &*table : nullptr};
            run.keepLayout = options.keepLayout;
            run.clamp = options.clamp;
            RunConversion(options.inputPath, rules, observer, files, run);
            if (!options.dryRun) completed.Completed(OutputPathFor(options.inputPath));
            observer.Flush();
            observer.SummariseLimits();
            if (table) {
                table->Flush();
                report->Commit(out);
            }
        } catch (const ConversionError& e) {
            // Only the output's folder failed to sync: the new file is there.
            if (e.outputInPlace()) completed.Completed(OutputPathFor(options.inputPath));
            observer.Flush();
            throw;
        } catch (...) {
            observer.Flush();  // the log so far comes before the error
            throw;
        }
    });
    status = Checked(status, out, err, completed);
    stopSignals.EndIfReceived(beforeSignalEnd);
    return status;
}

}  // namespace unitbatch::cli
