#include "run_cli.h"

#include <exception>

#include "cli_options.h"
#include "conversion_error.h"
#include "faction_lines_file.h"
#include "run_conversion.h"
#include "stream_observer.h"

namespace unitbatch::cli {

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    ParseResult parsed = ParseCommandLine(arguments);
    if (parsed.action == ParseResult::Action::Exit) {
        out << parsed.output;
        err << parsed.error;
        return parsed.exitCode;
    }
    CliOptions& options = parsed.options;
    StreamObserver observer(out);
    try {
        if (options.factionsFile) {
            options.settings.factions = ReadFactionLines(*options.factionsFile);
        }
        RunConversion(options.inputPath, options.settings, observer);
    } catch (const ConversionError& e) {
        out.flush();
        err << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        out.flush();
        err << e.what() << '\n';
        return 1;
    }
    out.flush();
    return 0;
}

}  // namespace unitbatch::cli
