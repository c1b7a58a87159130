#include "check/file_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/unit_names.h"
#include "check/unit_values_check.h"
#include "lines/line_reader.h"
#include "lines/line_scanner.h"
#include "lines/line_writer.h"
#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"
#include "units/unit_block.h"

namespace unitbatch {
namespace {

// Inlines the line loop's lambda into the line scanner's loop, where it runs
// for every line of a unit: without it, a check took 7 % more instructions
// (callgrind, a generated file of 8 MiB).
#if defined(__GNUC__) || defined(__clang__)
#define UNITBATCH_INLINE __attribute__((always_inline))
#else
#define UNITBATCH_INLINE
#endif

// Lines outside units are read in pieces of this size; only the head of a
// line tells whether it starts a unit.
constexpr std::size_t kLineHead = 64 * 1024;

constexpr char kCarriageReturn = '\r';

// Where the rest of a long line outside units goes: nowhere, its carriage
// returns counted.
class ReturnCounter : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override {
        returns += static_cast<std::uint64_t>(std::count(data, data + size, kCarriageReturn));
        if (size > 0) last = data[size - 1];
    }
    void Sync() override {}
    void Close() override {}
    void Abort() noexcept override {}

    std::uint64_t returns = 0;
    char last = 0;
};

class FileCheck {
  public:
    FileCheck(ByteSource& input, FindingSink& sink, const CheckOptions& options)
        : reader_(input, LineReader::kDefaultBufferSize, true),
          sink_(sink),
          keepLayout_(options.keepLayout),
          values_(options.rules, options.keepLayout) {}

    CheckCounts Run() {
        while (!reader_.AtEnd()) {
            if (!keepLayout_ && reader_.Buffered()[0] == LineReader::kCtrlZ) {
                if (place_ != Place::Outside) FinishUnit();
                ReportEndOfInput();
                break;
            }
            // A unit is taken where it lies in the read buffer when it can be;
            // otherwise, and outside units, line by line. Every unit taken
            // line by line, a check took 1.68 times the instructions
            // (callgrind, a generated file of 8 MiB).
            if (place_ != Place::Block && NextIsTypeLine()) {
                if (place_ == Place::Tail) FinishUnit();
                if (TakeBufferedUnit()) continue;
            }
            TakeLine();
        }
        if (place_ != Place::Outside) FinishUnit();
        if (counts_.units == 0) {
            Finding f;
            f.kind = FindingKind::NoUnits;
            f.line = 1;
            Report(f);
        }
        return counts_;
    }

  private:
    enum class Place { Outside, Block, Tail };

    void Report(const Finding& finding) {
        sink_.Add(finding);
        ++counts_.findings;
    }

    // Whether the line at the read position begins with the type keyword,
    // as far as its first bytes tell without a carriage return among them.
    bool NextIsTypeLine() {
        if (reader_.BufferedSize() < kTypeKeyword.size()) reader_.ReadMore();
        return reader_.BufferedSize() >= kTypeKeyword.size() &&
               IsTypeLine(std::string_view(reader_.Buffered(), kTypeKeyword.size()));
    }

    // Checks the unit that begins at the read position, its type line, while
    // it is in the read buffer, and moves past it. False, with nothing
    // consumed, when the unit does not fit into the buffer, the input ends
    // inside it or, unless the layout is kept, one of its lines holds a
    // carriage return that ends no line or begins with a Ctrl-Z: it is then
    // taken line by line.
    bool TakeBufferedUnit() {
        // The lines are kept only for a planned run's analysis: kept always,
        // they took 3 % more instructions (callgrind, 8 MiB).
        const bool keepLines = values_.AnalysesUnits();
        for (;;) {
            lines_.clear();
            lineCount_ = 0;
            innerTypes_.clear();
            tailFrom_.reset();
            findings_.clear();
            firstLine_ = lineNumber_ + 1;
            std::size_t end = 0;
            bool ctrlZ = false;
            const char* data = reader_.Buffered();
            const LineScanner::Halted halted =
                LineScanner(data, reader_.BufferedSize(), keepLayout_)
                    .ForEachLine(0, [&](std::size_t begin, std::size_t lineFeed) UNITBATCH_INLINE {
                        if (!keepLayout_ && data[begin] == LineReader::kCtrlZ) {
                            ctrlZ = true;
                            return false;
                        }
                        const bool crLf = lineFeed > begin && data[lineFeed - 1] == kCarriageReturn;
                        const std::string_view line(data + begin,
                                                    lineFeed - begin - (crLf ? 1 : 0));
                        // Only a t or an o may begin a type or ownership
                        // line: tested first, 1.3 % fewer instructions
                        // (callgrind, 8 MiB).
                        const char first = static_cast<char>(data[begin] | 0x20);
                        const std::size_t index = lineCount_;
                        if (begin == 0) {
                            unitName_ = UnitName(line);
                            nameHash_ = UnitNames::Hash(unitName_);
                            // Without it, a check of 128 MiB took 1.10 times as
                            // long (the median of 31 runs).
                            names_.Prefetch(nameHash_);
                            values_.BeginUnit({unitName_, firstLine_}, findings_);
                        } else if (first == 't' && IsTypeLine(line)) {
                            if (tailFrom_) {
                                end = begin;
                                return false;
                            }
                            innerTypes_.push_back({UnitName(line), firstLine_ + index});
                        } else if (first == 'o' && !tailFrom_ && IsOwnershipLine(line)) {
                            tailFrom_ = index + 1;
                        }
                        ++lineCount_;
                        if (keepLines) lines_.push_back(line);
                        values_.AddLine(line, index, tailFrom_ && index >= *tailFrom_);
                        return true;
                    });
            if (halted.why == LineScanner::Halt::Stopped) {
                if (ctrlZ) return false;
                CheckUnit({});
                reader_.Skip(end);
                lineNumber_ += lineCount_;
                return true;
            }
            // A line with a carriage return of its own, or a unit that goes
            // on past what the buffer holds or to the end of the input. With
            // more in the buffer, the unit is read again from its start: the
            // bytes have moved.
            if (halted.why == LineScanner::Halt::Irregular || !reader_.ReadMore()) return false;
        }
    }

    // Reads the next line into line_ as the run reads it, and takes it into
    // the unit it belongs to.
    void TakeLine() {
        ++lineNumber_;
        const bool whole =
            reader_.ReadLine(line_, place_ == Place::Outside ? kLineHead : LineReader::kNoLimit);
        std::uint64_t returns = DropReturns(0, whole);
        const bool type = IsTypeLine(line_);
        if (!whole) {
            if (type) {
                const std::size_t head = line_.size();
                reader_.ReadRest(line_);
                returns += DropReturns(head, true);
            } else {
                returns += SkipRest();
            }
        }
        if (type) {
            if (place_ == Place::Block) {
                innerTypeIndices_.push_back(block_.size());
                Append(returns);
                return;
            }
            if (place_ == Place::Tail) FinishUnit();
            StartUnit(returns);
            return;
        }
        if (place_ == Place::Outside) {
            if (returns > 0) Report(ReturnsFinding(lineNumber_, returns));
            return;
        }
        const bool ownership = place_ == Place::Block && IsOwnershipLine(line_);
        Append(returns);
        if (ownership) {
            tailFrom_ = block_.size();
            place_ = Place::Tail;
        }
    }

    // Drops the carriage returns of line_ from `from` on, unless the run keeps
    // the layout, and returns how many of them end no line: all but one that
    // is the file's last byte.
    std::uint64_t DropReturns(std::size_t from, bool whole) {
        if (keepLayout_) return 0;
        const char* begin = line_.data() + from;
        if (std::memchr(begin, kCarriageReturn, line_.size() - from) == nullptr) return 0;
        const bool lastOfFile =
            whole && reader_.LastLineEnd() == LineEnd::None && line_.back() == kCarriageReturn;
        const auto kept = std::remove(line_.begin() + static_cast<std::ptrdiff_t>(from),
                                      line_.end(), kCarriageReturn);
        const auto dropped = static_cast<std::uint64_t>(line_.end() - kept);
        line_.erase(kept, line_.end());
        return dropped - (lastOfFile ? 1 : 0);
    }

    // Reads past the rest of a long line outside units, and returns its
    // carriage returns that end no line.
    std::uint64_t SkipRest() {
        ReturnCounter counter;
        {
            LineWriter nowhere(counter);
            reader_.CopyRest(nowhere);
            nowhere.Flush();
        }
        if (keepLayout_) return 0;
        const bool lastOfFile =
            reader_.LastLineEnd() == LineEnd::None && counter.last == kCarriageReturn;
        return counter.returns - (lastOfFile ? 1 : 0);
    }

    void StartUnit(std::uint64_t returns) {
        block_.Clear();
        firstLine_ = lineNumber_;
        returns_.clear();
        innerTypeIndices_.clear();
        tailFrom_.reset();
        place_ = Place::Block;
        Append(returns);
    }

    void Append(std::uint64_t returns) {
        block_.AppendLine().swap(line_);  // the block takes the line, line_ a spare buffer
        returns_.push_back(returns);
    }

    Finding ReturnsFinding(std::uint64_t line, std::uint64_t returns) const {
        Finding f;
        f.kind = FindingKind::CarriageReturn;
        f.line = line;
        f.count = returns;
        return f;
    }

    // Checks the unit gathered line by line.
    void FinishUnit() {
        place_ = Place::Outside;
        lines_.assign(block_.begin(), block_.end());
        lineCount_ = lines_.size();
        unitName_ = UnitName(lines_[0]);
        nameHash_ = UnitNames::Hash(unitName_);
        innerTypes_.clear();
        for (const std::size_t i : innerTypeIndices_) {
            innerTypes_.push_back({UnitName(lines_[i]), firstLine_ + i});
        }
        findings_.clear();
        values_.BeginUnit({unitName_, firstLine_}, findings_);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            values_.AddLine(lines_[i], i, tailFrom_ && i >= *tailFrom_);
        }
        CheckUnit(returns_);
    }

    // Ends the check of the unit named unitName_, of lineCount_ lines from
    // line firstLine_ on (in lines_ when kept), with innerTypes_ and
    // tailFrom_, each line's carriage returns that end no line in `returns`
    // (none: no line has any), its values' findings so far in findings_, and
    // reports its findings in the order of their lines.
    void CheckUnit(std::span<const std::uint64_t> returns) {
        ++counts_.units;
        // The analysis reads the ownership line trimmed.
        if (tailFrom_ && !lines_.empty()) lines_[*tailFrom_ - 1] = TrimView(lines_[*tailFrom_ - 1]);
        const Finding::Unit unit{unitName_, firstLine_};

        if (const std::optional<Finding::Unit> first =
                names_.FirstOrAdd(unit.name, nameHash_, unit.line)) {
            Finding& f = findings_.emplace_back();
            f.kind = FindingKind::DuplicateName;
            f.line = unit.line;
            f.unit = unit;
            f.other = *first;
        }
        for (std::size_t i = 0; i < returns.size(); ++i) {
            if (returns[i] > 0) findings_.push_back(ReturnsFinding(firstLine_ + i, returns[i]));
        }
        for (const Finding::Unit& inner : innerTypes_) {
            Finding& f = findings_.emplace_back();
            f.kind = FindingKind::UnfinishedUnit;
            f.line = inner.line;
            f.unit = unit;
            f.other = inner;
        }
        if (!tailFrom_) {
            Finding& f = findings_.emplace_back();
            f.kind = FindingKind::NoOwnership;
            f.line = unit.line;
            f.unit = unit;
        }
        values_.EndUnit(lines_, tailFrom_);
        if (findings_.empty()) return;

        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        for (const Finding& f : findings_) Report(f);
    }

    // The Ctrl-Z at the read position ends the run's input: what is lost is
    // every byte from it on, and every line from its own.
    void ReportEndOfInput() {
        std::uint64_t bytes = 0;
        std::uint64_t lineFeeds = 0;
        char last = 0;
        do {
            const char* data = reader_.Buffered();
            const std::size_t size = reader_.BufferedSize();
            bytes += size;
            lineFeeds += static_cast<std::uint64_t>(std::count(data, data + size, '\n'));
            if (size > 0) last = data[size - 1];
            reader_.Skip(size);
        } while (reader_.ReadMore());
        if (bytes <= 1) return;  // the Ctrl-Z alone, the old end-of-file mark
        Finding f;
        f.kind = FindingKind::EndOfInput;
        f.line = lineNumber_ + 1;
        f.lostLines = lineFeeds + (last != '\n' ? 1 : 0);
        f.lostBytes = bytes;
        Report(f);
    }

    LineReader reader_;
    FindingSink& sink_;
    const bool keepLayout_;
    UnitValuesCheck values_;
    CheckCounts counts_;

    std::uint64_t lineNumber_ = 0;  // of the last line read, counted from 1
    std::string line_;
    Place place_ = Place::Outside;

    // The unit being gathered: its lines, their carriage returns that end no
    // line, the type lines inside its block and where its tail begins (none
    // before its ownership line); the number of its first line.
    UnitBlock block_;
    std::vector<std::uint64_t> returns_;
    std::vector<std::size_t> innerTypeIndices_;
    std::optional<std::size_t> tailFrom_;
    std::uint64_t firstLine_ = 0;

    // The unit being checked: its name and the type lines inside its block;
    // its lines as the run reads them (kept for a planned run), and how many.
    std::string_view unitName_;
    std::uint64_t nameHash_ = 0;
    std::vector<Finding::Unit> innerTypes_;
    std::vector<std::string_view> lines_;
    std::size_t lineCount_ = 0;
    std::vector<Finding> findings_;
    UnitNames names_;
};

}  // namespace

CheckCounts CheckUnitFile(ByteSource& input, FindingSink& sink, const CheckOptions& options) {
    return FileCheck(input, sink, options).Run();
}

}  // namespace unitbatch
