/*
 * Checks one unit file and writes no file: it opens the input through the given file system,
 * passes a PrintedFindings sink to CheckUnitFile so each finding reaches `out` as soon as it is
 * reported, and turns the outcome into an exit status. A ConversionError from opening or reading
 * ends the check with status 1 and its message on `err`.
 */
#include "check_command.h"

#include <memory>

#include "check/file_check.h"
#include "conversion_error.h"
#include "findings.h"
#include "platform/io_error_messages.h"
#include "run_texts.h"

namespace unitbatch::cli {
namespace {

// Prints each finding as its line.
class PrintedFindings : public FindingSink {
  public:
    PrintedFindings(const std::string& input, std::ostream& out) : input_(input), out_(out) {}

    void Add(const Finding& finding) override { out_ << FindingLine(input_, finding) << '\n'; }

  private:
    // Held by reference, so the sink must not outlive the path string it was built with.
    const std::string& input_;
    std::ostream& out_;
};

}  // namespace

int CheckFile(const std::string& inputPath, std::span<const ConversionSettings> rules,
              bool keepLayout, StandardStream& out, StandardStream& err, FileSystem& files) {
    CheckCounts counts;
    try {
        const std::unique_ptr<ByteSource> input = files.OpenInput(inputPath);
        PrintedFindings printed(inputPath, out);
        try {
            counts = CheckUnitFile(*input, printed, CheckOptions{rules, keepLayout});
            input->Close();
        } catch (...) {
            try {
                input->Close();
            } catch (...) {
            }
            throw;
        }
    } catch (const ConversionError& e) {
        // Flushed first so that the findings printed so far come out before the message on `err`.
        out.flush();
        if (e.line()) err << ErrorLineText(*e.line()) << '\n';
        err << e.message() << '\n';
        return 1;
    }
    out.flush();
    // A failed write to `out` shows only after the flush, and it gives status 1 even when findings
    // were counted.
    if (out.ErrorCode() != 0) {
        err << "Standard output: " << IoErrorMessage(out.ErrorCode()) << '\n';
        return 1;
    }
    return counts.findings > 0 ? kFindingsStatus : 0;
}

}  // namespace unitbatch::cli
