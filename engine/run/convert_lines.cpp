#include "run/convert_lines.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lines/growing_text.h"
#include "lines/line_scanner.h"
#include "run/run_stopped.h"
#include "units/analyse.h"
#include "units/line_edits.h"
#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/rule_chain.h"
#include "units/text_ops.h"
#include "units/unit_block.h"
#include "units/unit_lines.h"
#include "units/unit_record.h"

namespace unitbatch {
namespace {

// Lines outside unit blocks are streamed through in pieces of this size; only
// the head of a line is needed to see whether it starts a block.
constexpr std::size_t kLineHead = 64 * 1024;

// Inlines a lambda into the line scanner's loop, where it runs for every line
// of a unit, its captured state kept in registers: without it, GCC called the
// unit's line lambda, and a run took 16 % more instructions (callgrind, 8 MiB).
#if defined(__GNUC__) || defined(__clang__)
#define UNITBATCH_INLINE __attribute__((always_inline))
#else
#define UNITBATCH_INLINE
#endif

// Stands in for a stop flag when a run is given none, so that the line loop
// needs one load per line and no test for a missing flag.
constexpr std::atomic<int> kNeverStop{0};

// What the line loop keeps from unit to unit, so that its buffers are reused.
struct LoopState {
    LoopState(std::span<const ConversionSettings> rules, bool keepLayout, bool clamp)
        : rules(rules, clamp), keepLayout(keepLayout) {}

    RuleChain rules;
    // Keep every byte but the numbers that change (see LineReader).
    const bool keepLayout;
    RunObserver* observer = nullptr;
    std::uint64_t units = 0;  // seen so far
    // The unit being gathered line by line: its type line's number and name.
    std::uint64_t unitLine = 0;
    std::string_view unitName;
    std::vector<bool> selected;  // by each rule, for the unit analysed last

    std::uint64_t lineNumber = 0;  // of the last line read, counted from 1

    // A unit taken line by line: its lines but the type line, which
    // changes.edits holds (slot 0 stays empty), and how each line ended.
    UnitBlock block;
    std::vector<LineEnd> ends;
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
    UnitChanges changes;
};

// Ends the line just read as the output must: with CR LF, or keeping the
// layout, as it ended in the input.
void EndLine(LineWriter& output, const LineReader& input) {
    if (input.KeepsLayout()) {
        output.EndLine(input.LastLineEnd());
    } else {
        output.EndLine();
    }
}

// The analysis of a unit, and what it reports: each rewritten number to the
// observer, and to a `report` (when given) the unit's record.
void AnalyseUnit(const UnitLines& unit, LoopState& state, RunObserver& observer,
                 UnitReportSink* report) {
    state.rules.Analyse(unit, state.keepLayout, state.changes, state.selected);
    for (const ChangeRecord& change : state.changes.records) observer.ValueChanged(change);
    const LineEdits& edits = state.changes.edits;
    for (std::size_t e = 0; e < edits.size(); ++e) {
        const std::size_t index = edits[e].index;
        observer.LineRewritten(index < unit.numbers.size() ? unit.numbers[index] : 0, unit.lines[0],
                               unit.lines[index], edits[e].text);
    }
    if (report == nullptr) return;
    UnitRecord record = ReadUnitRecord(unit, unit.numbers.front(), state.rules.reportFields());
    record.selectedByRule = state.selected;
    record.selected =
        std::find(state.selected.begin(), state.selected.end(), true) != state.selected.end();
    TakeValuesAfter(record, state.changes.records, state.rules.reportFields());
    report->AddUnit(record);
}

// Tells the observer of the carriage returns the line just read lost, if
// any.
void NoteStrayReturns(LineReader& input, LoopState& state, std::uint64_t line) {
    const std::uint64_t count = input.TakeStrayReturns();
    if (count == 0) return;
    Finding finding;
    finding.kind = FindingKind::CarriageReturn;
    finding.line = line;
    finding.count = count;
    finding.unit = {state.unitName, state.unitLine};
    state.observer->Noticed(finding);
}

// Whether a line starts with "type", letter case ignored: its first four
// bytes, each with bit 5 set (which folds exactly the letters), read so.
inline bool StartsWithTypeWord(std::string_view line) noexcept {
    if (line.size() < 4) return false;
    std::uint32_t head;
    std::uint32_t type;
    std::memcpy(&head, line.data(), sizeof head);
    std::memcpy(&type, "type", sizeof type);
    return (head | 0x20202020u) == type;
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
// out in runs, byte for byte as they are; keeping the layout, every line does,
// and neither a Ctrl-Z nor a carriage return stops the copy.
template <bool keepLayout>
CopyStop CopyBufferedLines(LineReader& input, LineWriter& output, std::uint64_t& lineNumber) {
    const char* data = input.Buffered();
    const std::size_t size = input.BufferedSize();
    std::size_t run = 0;  // where the lines not yet written begin
    std::uint64_t copied = 0;
    bool typeLine = false;
    const LineScanner::Halted halted =
        LineScanner(data, size, keepLayout)
            .ForEachLine(0, [&](std::size_t begin, std::size_t lineFeed) {
                if (data[begin] == LineReader::kCtrlZ && !keepLayout) return false;
                const bool crLf = lineFeed > begin && data[lineFeed - 1] == '\r';
                const std::size_t end = lineFeed - (crLf ? 1 : 0);
                typeLine = IsTypeLine(std::string_view(data + begin, end - begin));
                if (typeLine) return false;
                if (!crLf && !keepLayout) {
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
// need more than a copy: those of the kinds the rule reads (`kindsRead`, bit
// 1 << kind for each, and `keywords` beyond the usual ones) and, unless the
// layout is kept, those a CR LF does not end.
// The unit ends with its ownership line or, with `takeTail`, before the next
// type line. Its end is 0 when the unit does not fit into the buffer, the
// input ends inside it, or, unless the layout is kept, a Ctrl-Z begins one of
// its lines or a line holds a carriage return of its own.
template <bool keepLayout>
BufferedBlock FindBufferedBlock(LineReader& input, std::vector<LoopState::NotedLine>& noted,
                                bool takeTail, std::span<const LineKeyword> keywords,
                                unsigned kindsRead) {
    noted.clear();
    BufferedBlock block;
    bool inTail = false;
    bool found = false;
    std::size_t from = 0;
    for (;;) {
        const char* data = input.Buffered();
        // A Ctrl-Z begins a line, or a type line comes before the ownership
        // line: the unit goes the slow way.
        bool slowWay = false;
        const LineScanner::Halted halted =
            LineScanner(data, input.BufferedSize(), keepLayout)
                .ForEachLine(from, [&](std::size_t begin, std::size_t lineFeed) UNITBATCH_INLINE {
                    if (data[begin] == LineReader::kCtrlZ && !keepLayout) {
                        slowWay = true;
                        return false;
                    }
                    const bool crLf = lineFeed > begin && data[lineFeed - 1] == '\r';
                    const std::size_t end = lineFeed - (crLf ? 1 : 0);
                    const std::string_view text(data + begin, end - begin);
                    UnitLineKind kind = UnitLineKind::Other;
                    // The keywords' test only where the kinds' own found none;
                    // a kind that nothing reads is an other line.
                    const auto kindOf = [&](std::string_view line) UNITBATCH_INLINE {
                        const UnitLineKind k = KindOfUnitLine(line);
                        if (k != UnitLineKind::Other) {
                            return ((kindsRead >> static_cast<unsigned>(k)) & 1u) != 0
                                       ? k
                                       : UnitLineKind::Other;
                        }
                        if (keywords.empty()) return k;
                        return KindOfKeywordLine(line, keywords);
                    };
                    if (!inTail) {
                        if (begin > 0) kind = kindOf(text);
                        // A type line before the ownership line: the unit goes
                        // line by line, which tells of it.
                        if (begin > 0 && kind == UnitLineKind::Other && StartsWithTypeWord(text)) {
                            slowWay = true;
                            return false;
                        }
                    } else if (IsTypeLine(text)) {
                        block.end = begin;
                        found = true;
                        return false;
                    } else {
                        kind = kindOf(text);
                        // An ownership line in the tail ends nothing.
                        if (kind == UnitLineKind::Ownership) kind = UnitLineKind::Other;
                    }
                    if (begin == 0 || kind != UnitLineKind::Other || (!crLf && !keepLayout)) {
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
            return slowWay || !found ? BufferedBlock{} : block;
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
template <bool keepLayout>
bool ConvertBufferedBlock(LineReader& input, LineWriter& output, RunObserver& observer,
                          const std::atomic<int>& stop, LoopState& state, UnitReportSink* report) {
    const std::vector<LoopState::NotedLine>& noted = state.noted;
    // A report reads every kind of line.
    const BufferedBlock block = FindBufferedBlock<keepLayout>(
        input, state.noted, state.rules.TakesTail(), state.rules.keywords(),
        report != nullptr ? ~0u : state.rules.KindsRead());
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

    ++state.units;
    observer.UnitStarted(texts.front());
    StopIfRequested(stop);
    AnalyseUnit(UnitLines(texts, tailFrom, numbers), state, observer, report);

    // Every other line goes out in runs as it is in the buffer.
    const LineEdits& edits = state.changes.edits;
    std::size_t edit = 0;
    std::size_t text = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < noted.size(); ++i) {
        const LoopState::NotedLine& line = noted[i];
        std::string_view written(data + line.begin, line.end - line.begin);
        bool changed = !line.crLf && !keepLayout;
        if (text < textLines.size() && textLines[text] == i) {
            if (edit < edits.size() && edits[edit].index == text) {
                written = edits[edit++].text;
                changed = true;
            } else if (i == block.ownership && !keepLayout) {
                written = texts[text];
                changed = true;
            }
            ++text;
        }
        if (!changed) continue;
        output.Write(data + run, line.begin - run);
        output.Write(written);
        if constexpr (keepLayout) {
            output.EndLine(line.crLf ? LineEnd::CrLf : LineEnd::Lf);
        } else {
            output.EndLine();
        }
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
// `whole`), reports the unit and returns the type line. The rest of a long
// line is written out as it is read, into a buffer that grows without copying
// (GrowingText), where the line then stays. So a huge type line is held once:
// a type line of 150 MiB followed by a morale and an ownership line took
// 453 MiB at its peak and 3.3 s of processor time (1.3 s user, 2.0 s system)
// when it was read into a doubling string and copied for the status and for
// the log line, and takes 153 MiB and 0.8 s so (unitbatch-cli under
// /usr/bin/time -v).
std::string_view TakeTypeLine(LineReader& input, LineWriter& output, bool whole,
                              RunObserver& observer, LoopState& state) {
    GrowingText& text = state.changes.edits.TypeLineBuffer();
    text.Truncate(0);
    text.Append(state.line);
    output.Write(state.line);
    if (!whole) input.CopyRest(output, text);
    EndLine(output, input);
    observer.UnitStarted(text.View());
    return text.View();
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
        NoteStrayReturns(input, state, state.lineNumber);
        state.block.AppendLine().swap(line);  // the block takes the line, `line` a spare buffer
        state.numbers.push_back(state.lineNumber);
        state.ends.push_back(input.LastLineEnd());
    }
}

// Gathers the block after its type line, up to and including the ownership
// line, and with `takeTail` its tail; each line's number goes to
// state.numbers, how it ended to state.ends. Returns where the tail begins,
// none when the input ended before the ownership line.
std::optional<std::size_t> GatherBlock(LineReader& input, LoopState& state, bool takeTail,
                                       const std::atomic<int>& stop) {
    UnitBlock& block = state.block;
    while (!input.AtEnd()) {
        StopIfRequested(stop);
        std::string& line = block.AppendLine();
        input.ReadLine(line);
        state.numbers.push_back(++state.lineNumber);
        state.ends.push_back(input.LastLineEnd());
        NoteStrayReturns(input, state, state.lineNumber);
        if (IsTypeLine(line)) {
            // Read as a line of the unit being gathered: two units become one.
            Finding finding;
            finding.kind = FindingKind::UnfinishedUnit;
            finding.line = state.lineNumber;
            finding.unit = {state.unitName, state.unitLine};
            finding.other = {UnitName(line), state.lineNumber};
            state.observer->Noticed(finding);
        }
        if (IsOwnershipLine(line)) {
            const std::size_t tailFrom = block.size();
            if (takeTail) GatherTail(input, state, stop);
            return tailFrom;
        }
    }
    return std::nullopt;
}

// Converts the next line the slow way, through the line reader: a line
// outside units is streamed through in pieces, a unit is gathered line by
// line, analysed and written back.
void ConvertNextLine(LineReader& input, LineWriter& output, RunObserver& observer,
                     const std::atomic<int>& stop, LoopState& state, UnitReportSink* report) {
    bool whole = TakeNextLine(input, state);
    if (!IsTypeLine(state.line)) {
        output.Write(state.line);
        // A long line goes through in pieces.
        while (!whole) whole = input.CopyRest(output, kLineHead);
        EndLine(output, input);
        NoteStrayReturns(input, state, state.lineNumber);
        return;
    }
    ++state.units;
    const std::uint64_t typeLineNumber = state.lineNumber;
    const std::string_view typeLine = TakeTypeLine(input, output, whole, observer, state);
    state.unitLine = typeLineNumber;
    state.unitName = UnitName(typeLine);
    NoteStrayReturns(input, state, typeLineNumber);

    UnitBlock& block = state.block;
    block.Clear();
    block.AppendLine();
    state.numbers.assign(1, typeLineNumber);
    state.ends.assign(1, LineEnd::CrLf);
    const std::optional<std::size_t> tailFrom =
        GatherBlock(input, state, state.rules.TakesTail(), stop);

    // The analysis reads the ownership line trimmed.
    std::vector<std::string_view>& texts = state.texts;
    texts.assign(block.begin(), block.end());
    texts[0] = typeLine;
    if (tailFrom) texts[*tailFrom - 1] = TrimView(texts[*tailFrom - 1]);
    const UnitLines unit(texts, tailFrom.value_or(texts.size()), state.numbers);
    UnitChanges& changes = state.changes;
    if (!tailFrom) {
        // The input ended inside the block: written as gathered, reported as
        // not selected.
        changes.edits.Clear();
        if (report != nullptr) {
            UnitRecord record = ReadUnitRecord(unit, typeLineNumber, state.rules.reportFields());
            record.selectedByRule.assign(state.rules.size(), false);
            report->AddUnit(record);
        }
    } else {
        AnalyseUnit(unit, state, observer, report);
    }
    // The type line is written already, and never rewritten. Unless the layout
    // is kept, the ownership line goes out trimmed.
    const LineEdits& edits = changes.edits;
    std::size_t edit = 0;
    for (std::size_t i = 1; i < texts.size(); ++i) {
        std::string_view written = state.keepLayout ? std::string_view(block[i]) : texts[i];
        if (edit < edits.size() && edits[edit].index == i) written = edits[edit++].text;
        output.Write(written);
        if (state.keepLayout) {
            output.EndLine(state.ends[i]);
        } else {
            output.EndLine();
        }
    }
    state.unitLine = 0;
    state.unitName = {};
    changes.edits.ReleaseTypeLine();
}

// The loop: lines and units are taken where they lie in the read buffer; what
// the buffer cannot hold as a whole goes the slow way. One loop for each way
// of writing lines out, so that the usual one tests nothing for the other:
// with the test in the loop, a run took 3 % more instructions (callgrind,
// 8 MiB).
template <bool keepLayout>
void ConvertLinesInPlace(LineReader& input, LineWriter& output,
                         std::span<const ConversionSettings> rules, RunObserver& observer,
                         const std::atomic<int>& stop, UnitReportSink* report, bool clamp) {
    LoopState state(rules, keepLayout, clamp);
    state.observer = &observer;
    while (state.pending || !input.AtEnd()) {
        StopIfRequested(stop);
        if (!state.pending) {
            const CopyStop stopped = CopyBufferedLines<keepLayout>(input, output, state.lineNumber);
            if (stopped == CopyStop::TypeLine) {
                if (ConvertBufferedBlock<keepLayout>(input, output, observer, stop, state,
                                                     report)) {
                    continue;
                }
            } else if (stopped == CopyStop::LineGoesOn && input.ReadMore()) {
                continue;
            }
            if (input.AtEnd()) break;  // the input ended, or a Ctrl-Z begins the line
        }
        ConvertNextLine(input, output, observer, stop, state, report);
    }
    if (const auto& lost = input.StoppedByCtrlZ()) {
        // Only the Ctrl-Z itself at the file's very end loses nothing.
        if (lost->lostBytes > 1) {
            Finding finding;
            finding.kind = FindingKind::EndOfInput;
            finding.line = state.lineNumber + 1;
            finding.lostLines = lost->lostLines;
            finding.lostBytes = lost->lostBytes;
            observer.Noticed(finding);
        }
    }
    if (state.units == 0) observer.Noticed(Finding{});
}

}  // namespace

void ConvertLines(LineReader& input, LineWriter& output, std::span<const ConversionSettings> rules,
                  RunObserver& observer, const std::atomic<int>* stopRequested,
                  UnitReportSink* report, bool clamp) {
    const std::atomic<int>& stop = stopRequested != nullptr ? *stopRequested : kNeverStop;
    if (input.KeepsLayout()) {
        ConvertLinesInPlace<true>(input, output, rules, observer, stop, report, clamp);
    } else {
        ConvertLinesInPlace<false>(input, output, rules, observer, stop, report, clamp);
    }
}

void ConvertLines(LineReader& input, LineWriter& output, const ConversionSettings& settings,
                  RunObserver& observer, const std::atomic<int>* stopRequested,
                  UnitReportSink* report) {
    ConvertLines(input, output, std::span<const ConversionSettings>(&settings, 1), observer,
                 stopRequested, report);
}

}  // namespace unitbatch
