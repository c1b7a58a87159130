#include "run_cli.h"

#include <exception>
#include <optional>

#include "cli_options.h"
#include "conversion_error.h"
#include "csv_report.h"
#include "faction_lines_file.h"
#include "platform/file_system.h"
#include "platform/stop_signals.h"
#include "report_output.h"
#include "run/run_conversion.h"
#include "stream_observer.h"

namespace unitbatch::cli {
namespace {

// Does `work`; a failure's message becomes the last line of `err`. Returns the
// exit status: 0 done, 1 failed or stopped.
template <typename Work>
int Reported(std::ostream& out, std::ostream& err, Work&& work) {
    int status = 0;
    try {
        work();
    } catch (const ConversionError& e) {
        out.flush();
        err << e.message() << '\n';
        status = 1;
    } catch (const std::exception& e) {  // RunStopped among others
        out.flush();
        err << e.what() << '\n';
        status = 1;
    }
    out.flush();
    err.flush();
    return status;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    ParseResult parsed = ParseCommandLine(arguments);
    if (parsed.action == ParseResult::Action::Exit) {
        out << parsed.output;
        err << parsed.error;
        return parsed.exitCode;
    }
    CliOptions& options = parsed.options;
    if (options.factionsFile) {
        const int status = Reported(
            out, err, [&] { options.settings.factions = ReadFactionLines(*options.factionsFile); });
        if (status != 0) return status;
    }

    // While the run goes, SIGINT, SIGTERM and SIGHUP stop it at its next line;
    // it removes its temporary file, and then the program ends by that signal.
    StopSignals stopSignals;
    // A report on standard output keeps it for itself; the log goes aside.
    const bool reportToOut = options.reportPath == ReportOutput::kStandardOutput;
    StreamObserver observer(reportToOut ? err : out);
    const int status = Reported(out, err, [&] {
        try {
            const std::unique_ptr<FileSystem> files = DefaultFileSystem();
            std::optional<ReportOutput> report;
            std::optional<CsvReport> table;
            if (options.reportPath) {
                report.emplace(*options.reportPath, *files, options.syncOutput);
                table.emplace(report->Sink());
            }
            RunConversion(options.inputPath, options.settings, observer, *files,
                          RunOptions{options.syncOutput, &stopSignals.Received(), options.dryRun,
                                     table ? &*table : nullptr});
            observer.Flush();
            if (table) {
                table->Flush();
                report->Commit(out);
            }
        } catch (...) {
            observer.Flush();  // the log so far comes before the error
            throw;
        }
    });
    stopSignals.EndIfReceived();
    return status;
}

}  // namespace unitbatch::cli
