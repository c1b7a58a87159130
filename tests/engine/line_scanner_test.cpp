// Finding line ends in buffered bytes 64 at a time, and telling the kinds of
// line apart by their keywords eight bytes at a time: both compared with plain
// byte-by-byte models of the same rules.
#include "lines/line_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "split_mix64.h"
#include "units/line_kinds.h"

namespace unitbatch {
namespace {

using Halt = LineScanner::Halt;
using testing::SplitMix64;

// Bytes on the heap with nothing after them, so that AddressSanitizer reports
// a read past their end (an empty one too).
class ExactBytes {
  public:
    explicit ExactBytes(std::string_view bytes)
        : data_(new char[bytes.size()]), size_(bytes.size()) {
        if (size_ > 0) std::memcpy(data_.get(), bytes.data(), size_);
    }
    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_.get(), size_}; }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t size_;
};

// The bytes as C escapes, for failure messages.
std::string Escaped(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            text += c;
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
    }
    return text;
}

const char* HaltName(Halt why) {
    switch (why) {
        case Halt::Stopped:
            return "Stopped";
        case Halt::Incomplete:
            return "Incomplete";
        case Halt::Irregular:
            return "Irregular";
    }
    return "?";
}

// --- The model --------------------------------------------------------------

// A carriage return is stray unless a line feed follows it, or it is the last
// buffered byte (what follows it is not known yet).
bool IsStrayReturn(std::string_view bytes, std::size_t i) {
    return bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] != '\n';
}

// The first line feed at or after `from` (the size when there is none), and
// whether a stray carriage return lies before it.
struct LineFeed {
    std::size_t at;
    bool strayReturn;
};

LineFeed ModelFind(std::string_view bytes, std::size_t from) {
    std::size_t lineFeed = from;
    while (lineFeed < bytes.size() && bytes[lineFeed] != '\n') ++lineFeed;
    bool stray = false;
    for (std::size_t i = from; i < lineFeed; ++i) stray = stray || IsStrayReturn(bytes, i);
    return {std::min(lineFeed, bytes.size()), stray};
}

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

// What one ForEachLine call reports: the lines it called back with, in order,
// and where and why it halted.
struct Scan {
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // begin, line feed
    Halt why = Halt::Incomplete;
    std::size_t at = 0;
    bool operator==(const Scan&) const = default;
};

void PrintTo(const Scan& scan, std::ostream* os) {
    *os << "lines {";
    for (const auto& [begin, lineFeed] : scan.lines) *os << " " << begin << ".." << lineFeed;
    *os << " } then " << HaltName(scan.why) << " at " << scan.at;
}

// What ForEachLine(from) must report when the callback asks to stop on its
// call number `stopAt` (counted from 0): line after line, each ended by a line
// feed in the buffer, until a line holds a stray carriage return (Irregular,
// even when its line feed is not buffered) or has no line feed (Incomplete).
Scan ModelScan(std::string_view bytes, std::size_t from, std::size_t stopAt) {
    Scan scan;
    std::size_t begin = from;
    for (;;) {
        const LineFeed found = ModelFind(bytes, begin);
        scan.at = begin;
        if (found.strayReturn) {
            scan.why = Halt::Irregular;
            return scan;
        }
        if (found.at >= bytes.size()) {
            scan.why = Halt::Incomplete;
            return scan;
        }
        scan.lines.emplace_back(begin, found.at);
        if (scan.lines.size() - 1 == stopAt) {
            scan.why = Halt::Stopped;
            return scan;
        }
        begin = found.at + 1;
    }
}

Scan RunScanner(LineScanner& scanner, std::size_t from, std::size_t stopAt) {
    Scan scan;
    const LineScanner::Halted halted =
        scanner.ForEachLine(from, [&](std::size_t begin, std::size_t lineFeed) {
            scan.lines.emplace_back(begin, lineFeed);
            return scan.lines.size() - 1 != stopAt;
        });
    scan.why = halted.why;
    scan.at = halted.at;
    return scan;
}

// --- Hand-written buffers: line ends at the edges of the 64-byte pieces -----

// `size` letters with the given bytes written over them at their offsets.
std::string Bytes(std::size_t size,
                  std::initializer_list<std::pair<std::size_t, std::string_view>> marks) {
    std::string bytes(size, 'a');
    for (const auto& [offset, mark] : marks) bytes.replace(offset, mark.size(), mark);
    bytes.resize(size);
    return bytes;
}

// `count` lines of `length` letters, each ended by `end`.
std::string Lines(int count, std::size_t length, std::string_view end) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes.append(length, 'a').append(end);
    return bytes;
}

struct ScanCase {
    const char* name;
    std::string bytes;
    std::size_t from;
    std::size_t stopAt;
    // Worked out by hand, which checks the model as well.
    Halt why;
    std::size_t at;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class LineScannerCaseTest : public ::testing::TestWithParam<ScanCase> {};

// Each buffer: ForEachLine as the case says, then from every offset with a new
// scanner and with one that has scanned before.
TEST_P(LineScannerCaseTest, AgreesWithTheModel) {
    const ScanCase& c = GetParam();
    const ExactBytes bytes(c.bytes);
    const Scan expected = ModelScan(bytes.view(), c.from, c.stopAt);
    ASSERT_EQ(HaltName(expected.why), std::string(HaltName(c.why))) << "model";
    ASSERT_EQ(expected.at, c.at) << "model";
    LineScanner scanner(bytes.data(), bytes.size());
    EXPECT_EQ(RunScanner(scanner, c.from, c.stopAt), expected);

    LineScanner reused(bytes.data(), bytes.size());
    for (std::size_t from = 0; from <= bytes.size(); ++from) {
        const Scan all = ModelScan(bytes.view(), from, kNever);
        LineScanner fresh(bytes.data(), bytes.size());
        EXPECT_EQ(RunScanner(fresh, from, kNever), all) << "from " << from;
        EXPECT_EQ(RunScanner(reused, from, kNever), all) << "from " << from << ", reused";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, LineScannerCaseTest,
    ::testing::Values(
        // Buffers of a few bytes.
        ScanCase{"Empty", "", 0, kNever, Halt::Incomplete, 0},
        ScanCase{"OnlyLineFeed", "\n", 0, kNever, Halt::Incomplete, 1},
        ScanCase{"OnlyReturn", "\r", 0, kNever, Halt::Incomplete, 0},
        ScanCase{"OnlyLetter", "a", 0, kNever, Halt::Incomplete, 0},
        ScanCase{"OnlyCrLf", "\r\n", 0, kNever, Halt::Incomplete, 2},
        ScanCase{"ReturnThenLetter", "\ra", 0, kNever, Halt::Irregular, 0},
        ScanCase{"LetterThenLastReturn", "a\r", 0, kNever, Halt::Incomplete, 0},
        ScanCase{"TwoReturnsThenLineFeed", "\r\r\n", 0, kNever, Halt::Irregular, 0},
        ScanCase{"EmptyLines", "\n\r\n", 0, kNever, Halt::Incomplete, 3},
        ScanCase{"CrLfThenLetter", "\r\na", 0, kNever, Halt::Incomplete, 2},
        ScanCase{"CtrlZIsAnyByte", "\x1a\n\x1a", 0, kNever, Halt::Incomplete, 2},
        ScanCase{"HighBitTwinsOfLineEnds", "\x8d\x8a\n\r\x8a\n", 0, kNever, Halt::Irregular, 3},
        // Around the end of the first piece: 63, 64 and 65 bytes.
        ScanCase{"Size63LineFeedLast", Bytes(63, {{62, "\n"}}), 0, kNever, Halt::Incomplete, 63},
        ScanCase{"Size63ReturnLast", Bytes(63, {{10, "\n"}, {62, "\r"}}), 0, kNever,
                 Halt::Incomplete, 11},
        ScanCase{"Size64LineFeedLast", Bytes(64, {{63, "\n"}}), 0, kNever, Halt::Incomplete, 64},
        ScanCase{"Size64ReturnLast", Bytes(64, {{30, "\n"}, {63, "\r"}}), 0, kNever,
                 Halt::Incomplete, 31},
        ScanCase{"Size64CrLfLast", Bytes(64, {{62, "\r\n"}}), 0, kNever, Halt::Incomplete, 64},
        ScanCase{"Size64StrayAt62", Bytes(64, {{62, "\ra"}}), 0, kNever, Halt::Irregular, 0},
        ScanCase{"Size65CrLfAcrossEdge", Bytes(65, {{63, "\r\n"}}), 0, kNever, Halt::Incomplete,
                 65},
        ScanCase{"Size65StrayAt63", Bytes(65, {{63, "\r"}}), 0, kNever, Halt::Irregular, 0},
        ScanCase{"Size65ReturnLastAt64", Bytes(65, {{20, "\n"}, {64, "\r"}}), 0, kNever,
                 Halt::Incomplete, 21},
        ScanCase{"Size65LineFeedAt64", Bytes(65, {{64, "\n"}}), 0, kNever, Halt::Incomplete, 65},
        ScanCase{"Size66CrLfAt64", Bytes(66, {{64, "\r\n"}}), 0, kNever, Halt::Incomplete, 66},
        ScanCase{"LineFeedsAt62To65", Bytes(130, {{62, "\n\n\n\n"}}), 0, kNever, Halt::Incomplete,
                 66},
        ScanCase{"CrLfsAt61To64", Bytes(130, {{61, "\r\n\r\n"}}), 0, kNever, Halt::Incomplete, 65},
        ScanCase{"StrayAt63BeforeReturn", Bytes(130, {{20, "\n"}, {63, "\r\r\n"}}), 0, kNever,
                 Halt::Irregular, 21},
        // Around the end of the second piece: 127 and 128.
        ScanCase{"CrLfAt127", Bytes(130, {{127, "\r\n"}}), 0, kNever, Halt::Incomplete, 129},
        ScanCase{"StrayAt127", Bytes(130, {{100, "\n"}, {127, "\ra"}}), 0, kNever, Halt::Irregular,
                 101},
        ScanCase{"StrayAt127BeforeReturn", Bytes(130, {{127, "\r\r\n"}}), 0, kNever,
                 Halt::Irregular, 0},
        ScanCase{"ReturnLastAt128", Bytes(129, {{127, "\n\r"}}), 0, kNever, Halt::Incomplete, 128},
        ScanCase{"Size128LineFeedLast", Bytes(128, {{127, "\n"}}), 0, kNever, Halt::Incomplete,
                 128},
        // Lines longer than a piece, and than two.
        ScanCase{"LineOf81", Bytes(100, {{80, "\n"}}), 0, kNever, Halt::Incomplete, 81},
        ScanCase{"LineOf152", Bytes(200, {{150, "\r\n"}}), 0, kNever, Halt::Incomplete, 152},
        ScanCase{"LongLineNoLineFeed", Bytes(300, {}), 0, kNever, Halt::Incomplete, 0},
        ScanCase{"LongLineStrayInFirstPiece", Bytes(200, {{5, "\r"}, {150, "\n"}}), 0, kNever,
                 Halt::Irregular, 0},
        ScanCase{"LongLineStrayInItsLineFeedsPiece", Bytes(200, {{140, "\r"}, {150, "\n"}}), 0,
                 kNever, Halt::Irregular, 0},
        ScanCase{"StrayInLineWithoutLineFeed", Bytes(200, {{10, "\n"}, {100, "\r"}}), 0, kNever,
                 Halt::Irregular, 11},
        ScanCase{"StrayInLineEndingInNextPiece", Bytes(200, {{10, "\n"}, {30, "\r"}, {100, "\n"}}),
                 0, kNever, Halt::Irregular, 11},
        ScanCase{"StrayAfterTwoLines",
                 Bytes(200, {{10, "\n"}, {20, "\n"}, {50, "\r"}, {150, "\n"}}), 0, kNever,
                 Halt::Irregular, 21},
        // Starting elsewhere than at offset 0.
        ScanCase{"FromMidPiece", Bytes(200, {{50, "\n"}, {90, "\n"}, {140, "\n"}}), 70, kNever,
                 Halt::Incomplete, 141},
        ScanCase{"FromLineStartAfterEdge", Bytes(200, {{63, "\n"}, {100, "\n"}}), 64, kNever,
                 Halt::Incomplete, 101},
        ScanCase{"FromLineFeedAt63", Bytes(100, {{63, "\n"}}), 63, kNever, Halt::Incomplete, 64},
        ScanCase{"FromAfterStray", Bytes(100, {{20, "\ra"}, {40, "\n"}}), 30, kNever,
                 Halt::Incomplete, 41},
        ScanCase{"FromStray", Bytes(100, {{20, "\ra"}, {40, "\n"}}), 20, kNever, Halt::Irregular,
                 20},
        ScanCase{"FromSize", Bytes(64, {{10, "\n"}}), 64, kNever, Halt::Incomplete, 64},
        ScanCase{"FromLastByteReturn", Bytes(65, {{64, "\r"}}), 64, kNever, Halt::Incomplete, 64},
        // The callback stops on its k-th call.
        ScanCase{"StopOnFirstLine", Lines(20, 9, "\n"), 0, 0, Halt::Stopped, 0},
        ScanCase{"StopOnLineAcrossEdge", Lines(20, 9, "\n"), 0, 6, Halt::Stopped, 60},
        ScanCase{"StopOnCrLfLineAtEdge", Lines(20, 5, "\r\n"), 0, 9, Halt::Stopped, 63},
        ScanCase{"AllCrLfLines", Lines(20, 5, "\r\n"), 0, kNever, Halt::Incomplete, 140},
        ScanCase{"StopOnLastLine", Lines(13, 9, "\n"), 0, 12, Halt::Stopped, 120},
        ScanCase{"StopFromMidLine", Lines(20, 9, "\n"), 35, 3, Halt::Stopped, 60},
        ScanCase{"StopBeforeStray", Lines(3, 9, "\n") + "a\rb\n", 0, 2, Halt::Stopped, 20},
        ScanCase{"StrayAfterLines", Lines(3, 9, "\n") + "a\rb\n", 0, kNever, Halt::Irregular, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A seeded sweep over random buffers -------------------------------------

// A buffer of random bytes, most of them line ends and letters, with its own
// share of line ends so that some hold lines longer than a piece or two.
std::string RandomBuffer(SplitMix64& random) {
    const std::size_t size = random.Next() % 301;
    static const unsigned kLineEndShares[] = {2, 8, 24};  // of 64
    static const unsigned kReturnShares[] = {0, 1, 6};
    const unsigned lineEnds = kLineEndShares[random.Next() % 3];
    const unsigned returns = kReturnShares[random.Next() % 3];
    std::string bytes;
    while (bytes.size() < size) {
        const unsigned pick = static_cast<unsigned>(random.Next() % 64);
        if (pick < lineEnds) {
            bytes += random.Next() % 2 == 0 ? "\n" : "\r\n";
        } else if (pick < lineEnds + returns) {
            bytes += '\r';
        } else if (pick == 63) {
            bytes += "\x1a\x8a\x8d"[random.Next() % 3];
        } else {
            bytes += 'a';
        }
    }
    bytes.resize(size);
    return bytes;
}

TEST(LineScannerSweepTest, RandomBuffersMatchTheModel) {
    SplitMix64 random(0x11e5ca22e7);
    for (int n = 0; n < 4000 && !HasFailure(); ++n) {
        const ExactBytes bytes(RandomBuffer(random));
        SCOPED_TRACE("buffer \"" + Escaped(bytes.view()) + "\"");
        const std::size_t size = bytes.size();
        // One scanner for both calls: it keeps nothing from one to the next.
        LineScanner scanner(bytes.data(), size);
        EXPECT_EQ(RunScanner(scanner, 0, kNever), ModelScan(bytes.view(), 0, kNever));
        const std::size_t from = random.Next() % (size + 1);
        const std::size_t stopAt = random.Next() % 4 == 0 ? kNever : random.Next() % 6;
        EXPECT_EQ(RunScanner(scanner, from, stopAt), ModelScan(bytes.view(), from, stopAt))
            << "from " << from << ", stopping on call " << stopAt;
    }
}

// --- Keywords ----------------------------------------------------------------

// ASCII lower case: only 'A' to 'Z' change.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ModelStartsWith(std::string_view line, std::string_view keyword) {
    if (line.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (Lower(line[i]) != keyword[i]) return false;
    }
    return true;
}

UnitLineKind ModelKind(std::string_view line) {
    if (ModelStartsWith(line, "category")) return UnitLineKind::Category;
    if (ModelStartsWith(line, "stat_mental")) return UnitLineKind::Morale;
    if (ModelStartsWith(line, "stat_cost")) return UnitLineKind::Cost;
    if (ModelStartsWith(line, "ownership")) return UnitLineKind::Ownership;
    if (ModelStartsWith(line, "rebalance_statblock")) return UnitLineKind::Rebalance;
    return UnitLineKind::Other;
}

std::string KindName(UnitLineKind kind) {
    switch (kind) {
        case UnitLineKind::Other:
            return "Other";
        case UnitLineKind::Category:
            return "Category";
        case UnitLineKind::Morale:
            return "Morale";
        case UnitLineKind::Cost:
            return "Cost";
        case UnitLineKind::Ownership:
            return "Ownership";
        case UnitLineKind::Rebalance:
            return "Rebalance";
        case UnitLineKind::Keyword:
            return "Keyword";
    }
    return "?";
}

struct KeywordCase {
    const char* name;
    std::string line;
    UnitLineKind kind;
    bool typeLine;
};

void PrintTo(const KeywordCase& c, std::ostream* os) { *os << c.name; }

class UnitLineKindTest : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(UnitLineKindTest, KindAndTypeLine) {
    const KeywordCase& c = GetParam();
    const ExactBytes line(c.line);
    ASSERT_EQ(KindName(ModelKind(line.view())), KindName(c.kind)) << "model";
    ASSERT_EQ(ModelStartsWith(line.view(), "type"), c.typeLine) << "model";
    EXPECT_EQ(KindName(KindOfUnitLine(line.view())), KindName(c.kind));
    EXPECT_EQ(IsTypeLine(line.view()), c.typeLine);
}

using Kind = UnitLineKind;

INSTANTIATE_TEST_SUITE_P(
    Keywords, UnitLineKindTest,
    ::testing::Values(
        KeywordCase{"MoraleLower", "stat_mental 5, 1, normal", Kind::Morale, false},
        KeywordCase{"MoraleUpper", "STAT_MENTAL 5", Kind::Morale, false},
        KeywordCase{"MoraleMixedExactly", "Stat_MeNtAl", Kind::Morale, false},
        KeywordCase{"MoraleShortByOne", "stat_menta", Kind::Other, false},
        KeywordCase{"MoraleOffInWord", "stat_nental 5", Kind::Other, false},
        KeywordCase{"MoraleOffInTail", "stat_mentel 5", Kind::Other, false},
        KeywordCase{"MoraleDelUnderscore", "stat\x7fmental 5", Kind::Other, false},
        KeywordCase{"MoraleHighByte", "stat_m\xc5ntal 5", Kind::Other, false},
        KeywordCase{"MoraleHighFirstByte", "\xf3tat_mental 5", Kind::Other, false},
        KeywordCase{"CostLower", "stat_cost 1, 200, 50, 20, 40, 200", Kind::Cost, false},
        KeywordCase{"CostUpperExactly", "STAT_COST", Kind::Cost, false},
        KeywordCase{"CostShortByOne", "stat_cos", Kind::Other, false},
        KeywordCase{"CostOffInTail", "stat_cosx 1", Kind::Other, false},
        KeywordCase{"PrimaryIsOther", "stat_pri 8, 3, no, 0, 0", Kind::Other, false},
        KeywordCase{"CategoryLower", "category infantry", Kind::Category, false},
        KeywordCase{"CategoryUpperExactly", "CATEGORY", Kind::Category, false},
        KeywordCase{"CategoryTab", "Category\tcavalry", Kind::Category, false},
        KeywordCase{"CategoryShortByOne", "categor", Kind::Other, false},
        KeywordCase{"CategoryAtSign", "c@tegory x", Kind::Other, false},
        KeywordCase{"CategoryBacktick", "cat`gory x", Kind::Other, false},
        KeywordCase{"CategoryBrace", "categor{ x", Kind::Other, false},
        KeywordCase{"OwnershipLower", "ownership north, south", Kind::Ownership, false},
        KeywordCase{"OwnershipExactly", "ownership", Kind::Ownership, false},
        KeywordCase{"OwnershipUpper", "OWNERSHIP x", Kind::Ownership, false},
        KeywordCase{"OwnershipShortByOne", "ownershi", Kind::Other, false},
        KeywordCase{"OwnershipOffInTail", "ownershiq", Kind::Other, false},
        KeywordCase{"RebalanceLower", "rebalance_statblock", Kind::Rebalance, false},
        KeywordCase{"RebalanceMixedWithText", "Rebalance_StatBlock ; rebalanced", Kind::Rebalance,
                    false},
        KeywordCase{"RebalanceShortByOne", "rebalance_statbloc", Kind::Other, false},
        KeywordCase{"RebalanceOffInTail", "rebalance_statblocx", Kind::Other, false},
        KeywordCase{"NotInColumnOne", " stat_mental 5", Kind::Other, false},
        KeywordCase{"TabBeforeKeyword", "\tcategory x", Kind::Other, false},
        KeywordCase{"Empty", "", Kind::Other, false},
        KeywordCase{"TypesIsTypeLine", "types", Kind::Other, true},
        KeywordCase{"TypeMixed", "tYpE x", Kind::Other, true},
        KeywordCase{"TypeHighByte", "typ\xc5 x", Kind::Other, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte value at every position of each keyword, in three spellings, and
// every prefix: the keyword test must agree with the model on each. The last
// keyword is longer than any a unit file has, so that two eight-byte words are
// compared before the tail, and has a '_' in each word and in the tail.
TEST(KeywordSweepTest, EveryByteAtEveryPosition) {
    for (const std::string_view keyword :
         {"type", "category", "stat_mental", "stat_cost", "ownership", "rebalance_statblock",
          "stat_mental_scale_x"}) {
        std::string upper(keyword);
        std::string mixed(keyword);
        for (std::size_t i = 0; i < keyword.size(); ++i) {
            if (keyword[i] >= 'a' && keyword[i] <= 'z') {
                upper[i] = static_cast<char>(keyword[i] - 'a' + 'A');
                if (i % 2 == 0) mixed[i] = upper[i];
            }
        }
        for (const std::string& spelling : {std::string(keyword), upper, mixed}) {
            std::vector<std::string> lines;
            for (std::size_t size = 0; size <= spelling.size(); ++size) {
                lines.push_back(spelling.substr(0, size));
            }
            for (std::size_t at = 0; at <= spelling.size(); ++at) {
                for (int byte = 0; byte < 256; ++byte) {
                    std::string line = spelling;
                    if (at == line.size()) line += ' ';
                    line[at] = static_cast<char>(byte);
                    lines.push_back(std::move(line));
                }
            }
            for (const std::string& text : lines) {
                const ExactBytes line(text);
                EXPECT_EQ(StartsWithKeyword(line.view(), keyword),
                          ModelStartsWith(line.view(), keyword))
                    << keyword << " in \"" << Escaped(text) << "\"";
                EXPECT_EQ(KindName(KindOfUnitLine(line.view())), KindName(ModelKind(line.view())))
                    << "\"" << Escaped(text) << "\"";
            }
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace unitbatch
