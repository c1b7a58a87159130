#include "run/convert_lines.h"

#include <optional>
#include <string_view>
#include <vector>

#include "lines/growing_text.h"
#include "lines/line_scanner.h"
#include "run/run_stopped.h"
#include "run/run_texts.h"
#include "units/analyse.h"
#include "units/line_edits.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"
#include "units/unit_block.h"
#include "units/unit_lines.h"
#include "units/unit_record.h"

namespace unitbatch {
namespace {

// Lines outside unit blocks are streamed through in pieces of this size; only
// the head of a line is needed to see whether it starts a block.
constexpr std::size_t kLineHead = 64 * 1024;

// Lines outside units let the user interface handle its events once this
// many bytes of them have been copied (a unit lets it at its type line), so
// that a large file without units keeps a window answering. Copying that much
// takes well under a millisecond; the plain loop copies up to a read buffer's
// worth (256 KiB) at a time and checks after each.
constexpr std::size_t kEventsAfterBytes = 128 * 1024;

// Stands in for a stop flag when a run is given none, so that the line loop
// needs one load per line and no test for a missing flag.
constexpr std::atomic<int> kNeverStop{0};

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
    std::uint64_t lineNumber = 0;  // of the last line read, counted from 1
    // Bytes of lines outside units copied since the observer last handled
    // events for them.
    std::size_t copiedSinceEvents = 0;

    // A unit taken line by line: its lines but the type line, which
    // state.edits holds (slot 0 stays empty).
    UnitBlock block;
    std::string line;  // the line being read
    // `line` holds a type line that ended the last unit's tail: read and
    // counted, not yet converted. `pendingWhole`: read to its end.
    bool pending = false;
    bool pendingWhole = false;

    // A block taken in place. Only the lines that need more than being copied
    // are noted: the type line, the lines the analysis reads, and lines ended
    // by a bare line feed. Offsets count from the read position.
    struct NotedLine {
        std::size_t begin;
        std::size_t end;   // where its content ends, at its CR LF or LF
        std::size_t next;  // where the next line begins
        bool crLf;         // ended by CR LF: its bytes up to `next` are as written out
        UnitLineKind kind;
        std::size_t ordinal;  // the line's place in the block, from 0
    };
    std::vector<NotedLine> noted;
    std::vector<std::size_t> textLines;  // for each text, its entry in `noted`

    // What the analysis reads, type line first, and each line's number.
    std::vector<std::string_view> texts;
    std::vector<std::uint64_t> numbers;
    LineEdits edits;
    std::string status;
};

// Counts `bytes` copied outside units, and lets the observer handle events
// once a run of kEventsAfterBytes has gone by.
void CountCopied(std::size_t bytes, RunObserver& observer, LoopState& state) {
    state.copiedSinceEvents += bytes;
    if (state.copiedSinceEvents < kEventsAfterBytes) return;
    state.copiedSinceEvents = 0;
    observer.ProcessEvents();
}

// Why CopyBufferedLines stopped.
enum class CopyStop {
    TypeLine,    // at a type line, which is whole in the buffer
    LineGoesOn,  // at a line that goes on past the buffered bytes (or at their end)
    SlowLine,    // at a line with a carriage return of its own, or at a Ctrl-Z
};

// Copies the buffered lines from the read position up to the first type line,
// Ctrl-Z where a line begins, line not whole in the buffer or line with a
// carriage return of its own, and counts them. Lines already ended by CR LF go
// out in runs, byte for byte as they are.
CopyStop CopyBufferedLines(LineReader& input, LineWriter& output, std::uint64_t& lineNumber) {
    const char* data = input.Buffered();
    const std::size_t size = input.BufferedSize();
    std::size_t run = 0;  // where the lines not yet written begin
    std::uint64_t copied = 0;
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
            ++copied;
            return true;
        });
    output.Write(data + run, halted.at - run);
    input.Skip(halted.at);
    lineNumber += copied;
    if (halted.why == LineScanner::Halt::Incomplete) return CopyStop::LineGoesOn;
    return typeLine ? CopyStop::TypeLine : CopyStop::SlowLine;
}

// A unit found in the read buffer.
struct BufferedBlock {
    std::size_t end = 0;        // where it ends; 0 when it was not found whole
    std::size_t lines = 0;      // how many lines it has
    std::size_t ownership = 0;  // its ownership line's entry in `noted`
};

// Finds the lines of the unit that begins at the read position, its type line,
// reading more when the buffer holds only part of it, and notes the lines that
// need more than a copy. The unit ends with its ownership line or, with
// `takeTail`, before the next type line. Its end is 0 when the unit does not
// fit into the buffer, the input ends inside it, a Ctrl-Z begins one of its
// lines or a line holds a carriage return of its own.
BufferedBlock FindBufferedBlock(LineReader& input, std::vector<LoopState::NotedLine>& noted,
                                bool takeTail) {
    noted.clear();
    BufferedBlock block;
    bool inTail = false;
    bool found = false;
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
                    const std::string_view text(data + begin, end - begin);
                    UnitLineKind kind = UnitLineKind::Other;
                    if (!inTail) {
                        if (begin > 0) kind = KindOfUnitLine(text);
                    } else if (IsTypeLine(text)) {
                        block.end = begin;
                        found = true;
                        return false;
                    } else {
                        kind = KindOfUnitLine(text);
                        // In the tail only the stat lines and the marker count.
                        if (kind == UnitLineKind::Category || kind == UnitLineKind::Ownership) {
                            kind = UnitLineKind::Other;
                        }
                    }
                    if (begin == 0 || kind != UnitLineKind::Other || !crLf) {
                        noted.push_back({begin, end, lineFeed + 1, crLf, kind, block.lines});
                    }
                    ++block.lines;
                    if (inTail || kind != UnitLineKind::Ownership) return true;
                    block.ownership = noted.size() - 1;
                    if (takeTail) {
                        inTail = true;
                        return true;
                    }
                    block.end = lineFeed + 1;
                    found = true;
                    return false;
                });
        if (halted.why == LineScanner::Halt::Stopped) {
            return ctrlZ || !found ? BufferedBlock{} : block;
        }
        if (halted.why == LineScanner::Halt::Irregular) return {};
        // The line at halted.at goes on past the buffer.
        if (!input.ReadMore()) return {};
        from = halted.at;
    }
}

// Converts the unit that begins at the read position, its type line, while
// it is in the read buffer: no line becomes a string of its own but the
// rewritten ones.
// False, with nothing consumed, when the unit does not fit into the buffer,
// the input ends inside it or a line holds a carriage return of its own; the
// unit is then taken line by line.
bool ConvertBufferedBlock(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                          RunObserver& observer, const std::atomic<int>& stop, LoopState& state) {
    const std::vector<LoopState::NotedLine>& noted = state.noted;
    const BufferedBlock block =
        FindBufferedBlock(input, state.noted, settings.changeRebalancedStats);
    if (block.end == 0) return false;

    // The analysis reads the type line and the lines of the kinds it knows;
    // every other line is nothing to it, so it is given only these.
    const char* data = input.Buffered();
    std::vector<std::string_view>& texts = state.texts;
    std::vector<std::size_t>& textLines = state.textLines;
    std::vector<std::uint64_t>& numbers = state.numbers;
    texts.clear();
    textLines.clear();
    numbers.clear();
    std::size_t tailFrom = 0;
    for (std::size_t i = 0; i < noted.size(); ++i) {
        if (i > 0 && noted[i].kind == UnitLineKind::Other) continue;
        std::string_view text(data + noted[i].begin, noted[i].end - noted[i].begin);
        if (i == block.ownership) text = TrimView(text);
        texts.push_back(text);
        textLines.push_back(i);
        numbers.push_back(state.lineNumber + 1 + noted[i].ordinal);
        if (i == block.ownership) tailFrom = texts.size();
    }

    observer.SetStatus(QuotedStatus(state.status, texts.front()));
    observer.ProcessEvents();
    StopIfRequested(stop);
    Analyse(UnitLines(texts, tailFrom, numbers), settings, observer, state.edits);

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
            } else if (i == block.ownership) {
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
    output.Write(data + run, block.end - run);
    input.Skip(block.end);
    state.lineNumber += block.lines;
    return true;
}

// Reads the head of the next line into state.line, or takes the type line
// that ended the last unit's tail. Returns whether the line is whole.
bool TakeNextLine(LineReader& input, LoopState& state) {
    if (state.pending) {
        state.pending = false;
        return state.pendingWhole;
    }
    ++state.lineNumber;
    return input.ReadLine(state.line, kLineHead);
}

// Writes the type line in state.line (its rest still to be read unless
// `whole`), reports the unit's status and has state.edits hold the type line;
// returns it. The status is built where the line is read, in a buffer that
// grows without copying (GrowingText), with the rest of a long line written
// out as it is read; the type line then stays in that buffer, where the log
// lines are built behind it. So a huge type line is held once: a type line of
// 150 MiB followed by a morale and an ownership line took 453 MiB at its peak
// and 3.3 s of processor time (1.3 s user, 2.0 s system) when it was read into
// a doubling string and copied for the status and for the log line, and takes
// 153 MiB and 0.8 s so (unitbatch-cli under /usr/bin/time -v).
std::string_view TakeTypeLine(LineReader& input, LineWriter& output, bool whole,
                              RunObserver& observer, LoopState& state) {
    const std::string_view prefix = kAnalysingStatus;
    GrowingText& text = state.edits.TypeLineBuffer();
    text.Truncate(0);
    text.Append(prefix);
    text.Append("\"");
    text.Append(state.line);
    output.Write(state.line);
    if (!whole) input.CopyRest(output, text);
    output.EndLine();
    const std::size_t typeLineSize = text.size() - prefix.size() - 1;
    text.Reserve(text.size() + LineEdits::kLogRoom);
    text.Append("\"");
    observer.SetStatus(text.View());
    return state.edits.HoldTypeLine(prefix.size() + 1, typeLineSize);
}

// Gathers the tail of a unit, the lines after its ownership line up to the
// next type line, which is left pending in `state`.
void GatherTail(LineReader& input, LoopState& state, const std::atomic<int>& stop) {
    while (!input.AtEnd()) {
        StopIfRequested(stop);
        std::string& line = state.line;
        const bool whole = input.ReadLine(line, kLineHead);
        ++state.lineNumber;
        if (IsTypeLine(line)) {
            state.pending = true;
            state.pendingWhole = whole;
            return;
        }
        if (!whole) input.ReadRest(line);
        state.block.AppendLine().swap(line);  // the block takes the line, `line` a spare buffer
        state.numbers.push_back(state.lineNumber);
    }
}

// Gathers the block after its type line, up to and including the ownership
// line (stored trimmed), and with `takeTail` its tail; each line's number goes
// to state.numbers. Returns where the tail begins, none when the input ended
// before the ownership line.
std::optional<std::size_t> GatherBlock(LineReader& input, LoopState& state, bool takeTail,
                                       const std::atomic<int>& stop) {
    UnitBlock& block = state.block;
    while (!input.AtEnd()) {
        StopIfRequested(stop);
        std::string& line = block.AppendLine();
        input.ReadLine(line);
        state.numbers.push_back(++state.lineNumber);
        if (IsOwnershipLine(line)) {
            TrimInPlace(line);
            const std::size_t tailFrom = block.size();
            if (takeTail) GatherTail(input, state, stop);
            return tailFrom;
        }
    }
    return std::nullopt;
}

// Analyses a unit as the plain loop does, and reports its record: the fields
// as read, whether the filter selected the unit and the values the change
// stage wrote.
void AnalyseAndReport(const UnitLines& unit, const ConversionSettings& settings,
                      RunObserver& observer, LineEdits& edits, UnitReportSink& report) {
    UnitRecord record = ReadUnitRecord(unit, unit.numbers.front());
    record.selected = Analyse(unit, settings, observer, edits);
    if (record.selected) ReadValuesAfter(record, unit, edits, settings.characteristic);
    report.AddUnit(record);
}

// Converts the next line the slow way, through the line reader: a line
// outside units is streamed through in pieces, a unit is gathered line by
// line, analysed and written back. A `report` (when given) gets the unit's
// record.
void ConvertNextLine(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                     RunObserver& observer, const std::atomic<int>& stop, LoopState& state,
                     UnitReportSink* report) {
    bool whole = TakeNextLine(input, state);
    if (!IsTypeLine(state.line)) {
        output.Write(state.line);
        CountCopied(state.line.size() + 1, observer, state);
        // A long line goes through in pieces, between which events are seen.
        while (!whole) {
            whole = input.CopyRest(output, kLineHead);
            CountCopied(kLineHead, observer, state);
        }
        output.EndLine();
        return;
    }
    const std::uint64_t typeLineNumber = state.lineNumber;
    const std::string_view typeLine = TakeTypeLine(input, output, whole, observer, state);
    observer.ProcessEvents();

    UnitBlock& block = state.block;
    block.Clear();
    block.AppendLine();
    state.numbers.assign(1, typeLineNumber);
    const std::optional<std::size_t> tailFrom =
        GatherBlock(input, state, settings.changeRebalancedStats, stop);

    std::vector<std::string_view>& texts = state.texts;
    texts.assign(block.begin(), block.end());
    texts[0] = typeLine;
    const UnitLines unit(texts, tailFrom.value_or(texts.size()), state.numbers);
    LineEdits& edits = state.edits;
    if (!tailFrom) {
        // The input ended inside the block: written as gathered, reported as
        // not selected.
        edits.Clear();
        if (report != nullptr) report->AddUnit(ReadUnitRecord(unit, typeLineNumber));
    } else if (report != nullptr) {
        AnalyseAndReport(unit, settings, observer, edits, *report);
    } else {
        Analyse(unit, settings, observer, edits);
    }
    // The type line is written already, and never rewritten.
    std::size_t edit = 0;
    for (std::size_t i = 1; i < texts.size(); ++i) {
        const bool rewritten = edit < edits.size() && edits[edit].index == i;
        output.WriteLine(rewritten ? std::string_view(edits[edit++].text) : texts[i]);
    }
    edits.ReleaseTypeLine();
}

// The loop that reports every unit: line by line, through the line reader.
void ConvertLinesReporting(LineReader& input, LineWriter& output,
                           const ConversionSettings& settings, RunObserver& observer,
                           const std::atomic<int>& stop, UnitReportSink& report) {
    LoopState state;
    while (state.pending || !input.AtEnd()) {
        StopIfRequested(stop);
        ConvertNextLine(input, output, settings, observer, stop, state, &report);
    }
}

// The plain loop: lines and units are taken where they lie in the read
// buffer; what the buffer cannot hold as a whole goes the slow way.
void ConvertLinesInPlace(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                         RunObserver& observer, const std::atomic<int>& stop) {
    LoopState state;
    while (state.pending || !input.AtEnd()) {
        StopIfRequested(stop);
        if (!state.pending) {
            const std::size_t buffered = input.BufferedSize();
            const CopyStop stopped = CopyBufferedLines(input, output, state.lineNumber);
            CountCopied(buffered - input.BufferedSize(), observer, state);
            if (stopped == CopyStop::TypeLine) {
                if (ConvertBufferedBlock(input, output, settings, observer, stop, state)) continue;
            } else if (stopped == CopyStop::LineGoesOn && input.ReadMore()) {
                continue;
            }
            if (input.AtEnd()) break;  // the input ended, or a Ctrl-Z begins the line
        }
        ConvertNextLine(input, output, settings, observer, stop, state, nullptr);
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
