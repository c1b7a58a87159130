#include "check/file_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/unit_values_check.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"
#include "units/unit_block.h"

namespace unitbatch {
namespace {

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

// Unit names compared with A..Z folded onto a..z.
struct FoldedHash {
    std::size_t operator()(const std::string& name) const noexcept {
        std::size_t hash = 14695981039346656037u;  // FNV-1a
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(LowerAscii(c));
            hash *= 1099511628211u;
        }
        return hash;
    }
};
struct FoldedEqual {
    bool operator()(const std::string& a, const std::string& b) const noexcept {
        return EqualsIgnoringAsciiCase(a, b);
    }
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
                innerTypes_.push_back(block_.size());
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
        numbers_.clear();
        returns_.clear();
        innerTypes_.clear();
        tailFrom_.reset();
        place_ = Place::Block;
        Append(returns);
    }

    void Append(std::uint64_t returns) {
        block_.AppendLine().swap(line_);  // the block takes the line, line_ a spare buffer
        numbers_.push_back(lineNumber_);
        returns_.push_back(returns);
    }

    Finding ReturnsFinding(std::uint64_t line, std::uint64_t returns) const {
        Finding f;
        f.kind = FindingKind::CarriageReturn;
        f.line = line;
        f.count = returns;
        return f;
    }

    // Checks the unit gathered, and reports its findings in the order of
    // their lines.
    void FinishUnit() {
        place_ = Place::Outside;
        ++counts_.units;
        lines_.assign(block_.begin(), block_.end());
        // The analysis reads the ownership line trimmed.
        if (tailFrom_) lines_[*tailFrom_ - 1] = TrimView(lines_[*tailFrom_ - 1]);
        const Finding::Unit unit{UnitName(lines_[0]), numbers_[0]};
        findings_.clear();

        const auto [first, isNew] = names_.try_emplace(std::string(unit.name), unit.line);
        if (!isNew) {
            Finding& f = findings_.emplace_back();
            f.kind = FindingKind::DuplicateName;
            f.line = unit.line;
            f.unit = unit;
            f.other = {first->first, first->second};
        }
        for (std::size_t i = 0; i < returns_.size(); ++i) {
            if (returns_[i] > 0) findings_.push_back(ReturnsFinding(numbers_[i], returns_[i]));
        }
        for (const std::size_t i : innerTypes_) {
            Finding& f = findings_.emplace_back();
            f.kind = FindingKind::UnfinishedUnit;
            f.line = numbers_[i];
            f.unit = unit;
            f.other = {UnitName(lines_[i]), numbers_[i]};
        }
        if (!tailFrom_) {
            Finding& f = findings_.emplace_back();
            f.kind = FindingKind::NoOwnership;
            f.line = unit.line;
            f.unit = unit;
        }
        values_.Check(CheckedUnit{lines_, numbers_, tailFrom_, unit}, findings_);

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

    // The unit being gathered: its lines, their numbers, their carriage
    // returns that end no line, the type lines inside its block and where its
    // tail begins (none before its ownership line).
    UnitBlock block_;
    std::vector<std::uint64_t> numbers_;
    std::vector<std::uint64_t> returns_;
    std::vector<std::size_t> innerTypes_;
    std::optional<std::size_t> tailFrom_;

    std::vector<std::string_view> lines_;
    std::vector<Finding> findings_;
    // Each name's first unit: its type line.
    std::unordered_map<std::string, std::uint64_t, FoldedHash, FoldedEqual> names_;
};

}  // namespace

CheckCounts CheckUnitFile(ByteSource& input, FindingSink& sink, const CheckOptions& options) {
    return FileCheck(input, sink, options).Run();
}

}  // namespace unitbatch
