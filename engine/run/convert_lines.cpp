#include "run/convert_lines.h"

#include <string_view>
#include <vector>

#include "lines/line_scanner.h"
#include "run/run_stopped.h"
#include "run/run_texts.h"
#include "units/analyse.h"
#include "units/line_edits.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"
#include "units/unit_block.h"
#include "units/unit_record.h"

namespace unitbatch {
namespace {

// Lines outside unit blocks are streamed through in pieces of this size; only
// the head of a line is needed to see whether it starts a block.
constexpr std::size_t kLineHead = 64 * 1024;

// Stands in for a stop flag when a run is given none, so that the line loop
// needs one load per line and no test for a missing flag.
constexpr std::atomic<int> kNeverStop{0};

// Gathers the block after its type line, up to and including the ownership
// line (stored trimmed). False when the input ended first.
bool GatherBlock(LineReader& input, UnitBlock& block, const std::atomic<int>& stopRequested) {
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

// The status for a unit, built in `status` at its exact size: the type line
// may be huge, and a chain of appends would hold several growing copies of it
// at once.
const std::string& QuotedStatus(std::string& status, std::string_view typeLine) {
    const std::string_view prefix = kAnalysingStatus;
    status.clear();
    status.reserve(prefix.size() + typeLine.size() + 2);
    status.append(prefix).append(1, '"').append(typeLine).append(1, '"');
    return status;
}

// What the line loop keeps from unit to unit, so that its buffers are reused.
struct LoopState {
    UnitBlock block;  // a block gathered line by line
    std::string line;
    // A block taken in place. Only the lines that need more than being copied
    // are noted: the type line, the lines the analysis reads, and lines ended
    // by a bare line feed. Offsets count from the read position.
    struct NotedLine {
        std::size_t begin;
        std::size_t end;   // where its content ends, at its CR LF or LF
        std::size_t next;  // where the next line begins
        bool crLf;         // ended by CR LF: its bytes up to `next` are as written out
        UnitLineKind kind;
    };
    std::vector<NotedLine> noted;
    std::vector<std::string_view> texts;  // what the analysis reads, type line first
    std::vector<std::size_t> textLines;   // for each text, its entry in `noted`
    LineEdits edits;
    std::string status;
};

// Why CopyBufferedLines stopped.
enum class CopyStop {
    TypeLine,    // at a type line, which is whole in the buffer
    LineGoesOn,  // at a line that goes on past the buffered bytes (or at their end)
    SlowLine,    // at a line with a carriage return of its own, or at a Ctrl-Z
};

// Copies the buffered lines from the read position up to the first type line,
// Ctrl-Z where a line begins, line not whole in the buffer or line with a
// carriage return of its own. Lines already ended by CR LF go out in runs,
// byte for byte as they are.
CopyStop CopyBufferedLines(LineReader& input, LineWriter& output) {
    const char* data = input.Buffered();
    const std::size_t size = input.BufferedSize();
    std::size_t run = 0;  // where the lines not yet written begin
    bool typeLine = false;
    const LineScanner::Halted halted =
        LineScanner(data, size).ForEachLine(0, [&](std::size_t begin, std::size_t lineFeed) {
            if (data[begin] == LineReader::kCtrlZ) return false;
            const bool crLf = lineFeed > begin && data[lineFeed - 1] == '\r';
            const std::size_t end = lineFeed - (crLf ? 1 : 0);
            typeLine = IsTypeLine(std::string_view(data + begin, end - begin));
            if (typeLine) return false;
            if (!crLf) {
                output.Write(data + run, end - run);
                output.EndLine();
                run = lineFeed + 1;
            }
            return true;
        });
    output.Write(data + run, halted.at - run);
    input.Skip(halted.at);
    if (halted.why == LineScanner::Halt::Incomplete) return CopyStop::LineGoesOn;
    return typeLine ? CopyStop::TypeLine : CopyStop::SlowLine;
}

// Finds the lines of the unit block that begins at the read position, its
// type line, reading more when the buffer holds only part of it, and notes
// the lines that need more than a copy. Returns where the block ends; 0 when
// the block does not fit into the buffer, the input ends inside it, a Ctrl-Z
// begins one of its lines or a line holds a carriage return of its own.
std::size_t FindBufferedBlock(LineReader& input, std::vector<LoopState::NotedLine>& noted) {
    noted.clear();
    std::size_t blockEnd = 0;
    std::size_t from = 0;
    for (;;) {
        const char* data = input.Buffered();
        bool ctrlZ = false;
        const LineScanner::Halted halted =
            LineScanner(data, input.BufferedSize())
                .ForEachLine(from, [&](std::size_t begin, std::size_t lineFeed) {
                    if (data[begin] == LineReader::kCtrlZ) {
                        ctrlZ = true;
                        return false;
                    }
                    const bool crLf = lineFeed > begin && data[lineFeed - 1] == '\r';
                    const std::size_t end = lineFeed - (crLf ? 1 : 0);
                    const UnitLineKind kind =
                        begin == 0 ? UnitLineKind::Other
                                   : KindOfUnitLine(std::string_view(data + begin, end - begin));
                    if (begin == 0 || kind != UnitLineKind::Other || !crLf) {
                        noted.push_back({begin, end, lineFeed + 1, crLf, kind});
                    }
                    if (kind != UnitLineKind::Ownership) return true;
                    blockEnd = lineFeed + 1;
                    return false;
                });
        if (halted.why == LineScanner::Halt::Stopped) return ctrlZ ? 0 : blockEnd;
        if (halted.why == LineScanner::Halt::Irregular) return 0;
        // The line at halted.at goes on past the buffer.
        if (!input.ReadMore()) return 0;
        from = halted.at;
    }
}

// Converts the unit block that begins at the read position, its type line,
// while it is in the read buffer: no line becomes a string of its own but
// the rewritten ones.
// False, with nothing consumed, when the block does not fit into the buffer,
// the input ends inside it or a line holds a carriage return of its own; the
// block is then taken line by line.
bool ConvertBufferedBlock(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                          RunObserver& observer, const std::atomic<int>& stop, LoopState& state) {
    const std::vector<LoopState::NotedLine>& noted = state.noted;
    const std::size_t blockEnd = FindBufferedBlock(input, state.noted);
    if (blockEnd == 0) return false;

    // The analysis reads the type line and the lines of the kinds it knows;
    // every other line is nothing to it, so it is given only these.
    const char* data = input.Buffered();
    std::vector<std::string_view>& texts = state.texts;
    std::vector<std::size_t>& textLines = state.textLines;
    texts.clear();
    textLines.clear();
    for (std::size_t i = 0; i < noted.size(); ++i) {
        if (i > 0 && noted[i].kind == UnitLineKind::Other) continue;
        texts.emplace_back(data + noted[i].begin, noted[i].end - noted[i].begin);
        textLines.push_back(i);
    }
    texts.back() = TrimView(texts.back());  // the ownership line

    observer.SetStatus(QuotedStatus(state.status, texts.front()));
    observer.ProcessEvents();
    StopIfRequested(stop);
    Analyse(texts, settings, observer, state.edits);

    // Every other line goes out in runs as it is in the buffer.
    const LineEdits& edits = state.edits;
    std::size_t edit = 0;
    std::size_t text = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < noted.size(); ++i) {
        const LoopState::NotedLine& line = noted[i];
        std::string_view written(data + line.begin, line.end - line.begin);
        bool changed = !line.crLf;
        if (text < textLines.size() && textLines[text] == i) {
            if (edit < edits.size() && edits[edit].index == text) {
                written = edits[edit++].text;
                changed = true;
            } else if (line.kind == UnitLineKind::Ownership) {
                written = texts[text];
                changed = true;
            }
            ++text;
        }
        if (!changed) continue;
        output.Write(data + run, line.begin - run);
        output.WriteLine(written);
        run = line.next;
    }
    output.Write(data + run, blockEnd - run);
    input.Skip(blockEnd);
    return true;
}

// Analyses a block as the plain loop does, and reports its record: the fields
// as read, whether the filter selected the unit and, when the change stage
// rewrote the morale, the new morale.
void AnalyseAndReport(UnitBlock& block, bool gathered, std::uint64_t typeLineNumber,
                      const ConversionSettings& settings, RunObserver& observer,
                      UnitReportSink& report) {
    UnitRecord record = ReadUnitRecord(block, typeLineNumber);
    if (gathered) {
        record.selected = Analyse(block, settings, observer);
        if (record.selected && settings.characteristic == Characteristic::Morale) {
            record.moraleAfter = LastMorale(block);
        }
    }
    report.AddUnit(record);
}

// Where a report is made, the loop counts lines and reports every block.
struct ReportState {
    UnitReportSink* sink = nullptr;
    std::uint64_t lineNumber = 0;  // of the last line read
};

// Converts the next line the slow way, through the line reader: a line
// outside blocks is streamed through in pieces, a block is gathered line by
// line, analysed and written back. With kReporting the line is counted and a
// block is reported.
template <bool kReporting>
void ConvertNextLine(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                     RunObserver& observer, const std::atomic<int>& stop, LoopState& state,
                     [[maybe_unused]] ReportState* report = nullptr) {
    std::string& line = state.line;
    const bool whole = input.ReadLine(line, kLineHead);
    if constexpr (kReporting) ++report->lineNumber;
    if (!IsTypeLine(line)) {
        output.Write(line);
        if (!whole) input.CopyRest(output);
        output.EndLine();
        return;
    }
    if (!whole) input.ReadRest(line);

    // Its own string: this type line may be huge, and the one kept for the
    // loop should not stay that large.
    std::string status;
    observer.SetStatus(QuotedStatus(status, line));
    observer.ProcessEvents();

    UnitBlock& block = state.block;
    block.Clear();
    block.AppendLine().swap(line);  // the block takes the line, `line` a spare buffer
    const bool gathered = GatherBlock(input, block, stop);
    if constexpr (kReporting) {
        AnalyseAndReport(block, gathered, report->lineNumber, settings, observer, *report->sink);
        report->lineNumber += block.size() - 1;
    } else if (gathered) {
        Analyse(block, settings, observer);
    }
    for (const std::string& blockLine : block) output.WriteLine(blockLine);
}

// The loop that reports every unit: line by line, through the line reader.
void ConvertLinesReporting(LineReader& input, LineWriter& output,
                           const ConversionSettings& settings, RunObserver& observer,
                           const std::atomic<int>& stop, UnitReportSink& sink) {
    LoopState state;
    ReportState report{&sink};
    while (!input.AtEnd()) {
        StopIfRequested(stop);
        ConvertNextLine<true>(input, output, settings, observer, stop, state, &report);
    }
}

// The plain loop: lines and blocks are taken where they lie in the read
// buffer; what the buffer cannot hold as a whole goes the slow way.
void ConvertLinesInPlace(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                         RunObserver& observer, const std::atomic<int>& stop) {
    LoopState state;
    while (!input.AtEnd()) {
        StopIfRequested(stop);
        const CopyStop stopped = CopyBufferedLines(input, output);
        if (stopped == CopyStop::TypeLine) {
            if (ConvertBufferedBlock(input, output, settings, observer, stop, state)) continue;
        } else if (stopped == CopyStop::LineGoesOn && input.ReadMore()) {
            continue;
        }
        if (input.AtEnd()) break;  // the input ended, or a Ctrl-Z begins the line
        ConvertNextLine<false>(input, output, settings, observer, stop, state);
    }
}

}  // namespace

void ConvertLines(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                  RunObserver& observer, const std::atomic<int>* stopRequested,
                  UnitReportSink* report) {
    const std::atomic<int>& stop = stopRequested != nullptr ? *stopRequested : kNeverStop;
    if (report != nullptr) {
        ConvertLinesReporting(input, output, settings, observer, stop, *report);
    } else {
        ConvertLinesInPlace(input, output, settings, observer, stop);
    }
}

}  // namespace unitbatch
