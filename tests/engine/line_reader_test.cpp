// Reading lines: line ends, carriage returns, Ctrl-Z, buffer boundaries.
#include "lines/line_reader.h"

#include <gtest/gtest.h>

#include "lines/growing_text.h"
#include "lines/line_writer.h"
#include "lines/memory_sink.h"
#include "memory_streams.h"

namespace unitbatch {
namespace {

using testing::StringSource;

struct LinesCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> ReadAll(const std::string& input, std::size_t chunk,
                                 std::size_t bufferSize) {
    StringSource source(input, chunk);
    LineReader reader(source, bufferSize);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) reader.ReadLine(lines.emplace_back());
    return lines;
}

class LineReaderTest : public ::testing::TestWithParam<std::tuple<LinesCase, std::size_t>> {};

TEST_P(LineReaderTest, SplitsIntoLines) {
    const auto& [c, size] = GetParam();
    EXPECT_EQ(ReadAll(c.input, size, size), c.lines);
    EXPECT_EQ(ReadAll(c.input, 1, 4096), c.lines);
}

const std::string kNul("a\0b", 3);

INSTANTIATE_TEST_SUITE_P(
    Rules, LineReaderTest,
    ::testing::Combine(
        ::testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"LfEnds", "a\nb\n", {"a", "b"}},
                          LinesCase{"LastLineNeedsNoEnd", "a\nb", {"a", "b"}},
                          LinesCase{"CrLfEnds", "a\r\nb\r\n", {"a", "b"}},
                          LinesCase{"LoneCrIsDropped", "a\rb\r\n\r", {"ab", ""}},
                          LinesCase{"CrsDroppedAnywhere", "\r\r\rt\ry\rpe\r\r\n", {"type"}},
                          LinesCase{"EmptyLines", "\n\n\r\n", {"", "", ""}},
                          LinesCase{"CtrlZAtLineStartEnds",
                                    "a\n\x1a"
                                    "b\nc\n",
                                    {"a"}},
                          LinesCase{"CtrlZAtFileStart", "\x1a\x1a\n", {}},
                          LinesCase{"CtrlZInsideLineIsAByte", "a\x1a\nb", {"a\x1a", "b"}},
                          LinesCase{"CtrlZAfterCrIsInsideLine", "a\n\r\x1a\n", {"a", "\x1a"}},
                          LinesCase{"NulBytesKept", kNul + "\n" + kNul, {kNul, kNul}},
                          LinesCase{"HighBytesKept", "\xff\xfe\x80\n", {"\xff\xfe\x80"}}),
        ::testing::Values(1, 2, 3, 7, 256 * 1024)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               std::to_string(std::get<1>(info.param));
    });

TEST(LineReaderPiecesTest, LongLineReadInPiecesAndCopied) {
    const std::string longLine(10000, 'x');
    StringSource source(longLine + "\r\nnext\n", 333);
    LineReader reader(source, 512);
    std::string head;
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine(head, 100));
    EXPECT_EQ(head, std::string(100, 'x'));
    MemorySink sink;
    LineWriter writer(sink, 64);
    // In pieces of at most 1000 bytes: the tenth ends the line.
    int pieces = 1;
    while (!reader.CopyRest(writer, 1000)) ++pieces;
    writer.Flush();
    EXPECT_EQ(pieces, 10);
    EXPECT_EQ(sink.Bytes(), std::string(9900, 'x'));
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_TRUE(reader.ReadLine(head, 100));
    EXPECT_EQ(head, "next");
    EXPECT_TRUE(reader.AtEnd());
}

// The rest of a long line is written out and kept at once, carriage returns
// left out of both, after what the kept text already holds.
TEST(LineReaderPiecesTest, LongLineCopiedAndKept) {
    std::string longLine;
    for (int i = 0; i < 5000; ++i) longLine += (i % 7 == 0) ? "\r" : std::to_string(i % 10);
    StringSource source(longLine + "\r\nnext\n", 333);
    LineReader reader(source, 512);
    std::string head;
    EXPECT_FALSE(reader.ReadLine(head, 100));
    MemorySink sink;
    LineWriter writer(sink, 64);
    GrowingText kept;
    kept.Append("> ");
    reader.CopyRest(writer, kept);
    writer.Flush();
    std::string expected;
    for (char c : longLine) {
        if (c != '\r') expected += c;
    }
    EXPECT_EQ(head + sink.Bytes(), expected);
    EXPECT_EQ(kept.View(), "> " + sink.Bytes());
    EXPECT_TRUE(reader.ReadLine(head));
    EXPECT_EQ(head, "next");
}

TEST(GrowingTextTest, GrowsKeepingItsBytesAndGivesBackOnlyLargeBlocks) {
    GrowingText text;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string piece(static_cast<std::size_t>(i % 50), static_cast<char>('a' + i % 26));
        text.Append(piece);
        expected += piece;
    }
    EXPECT_EQ(text.View(), expected);
    EXPECT_GE(text.capacity(), text.size());
    text.Truncate(10);
    EXPECT_EQ(text.View(), expected.substr(0, 10));
    text.Truncate(20);  // never longer
    EXPECT_EQ(text.size(), 10u);

    GrowingText moved = std::move(text);
    EXPECT_EQ(moved.View(), expected.substr(0, 10));
    EXPECT_EQ(text.size(), 0u);  // a moved-from text is empty
    moved.Clear(1 << 20);
    EXPECT_EQ(moved.size(), 0u);
    EXPECT_GT(moved.capacity(), 0u);  // kept: not larger than asked
    moved.Clear(0);
    EXPECT_EQ(moved.capacity(), 0u);
    EXPECT_EQ(moved.data(), nullptr);
}

TEST(LineReaderPiecesTest, LineOfExactlyTheLimitIsWhole) {
    StringSource source("abcd\nef", 2);
    LineReader reader(source, 3);
    std::string line;
    EXPECT_FALSE(reader.AtEnd());
    // The line's end may only be seen on the next read; the rest is then empty.
    if (!reader.ReadLine(line, 4)) reader.ReadRest(line);
    EXPECT_EQ(line, "abcd");
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_TRUE(reader.ReadLine(line, 4));
    EXPECT_EQ(line, "ef");
}

// What follows a Ctrl-Z is never read as lines, only counted: the lines and
// bytes the input lost, from the Ctrl-Z on.
TEST(LineReaderPiecesTest, NothingAfterCtrlZIsReadButItIsCounted) {
    const std::pair<std::string, std::uint64_t> cases[] = {
        {"", 1}, {std::string(100000, 'z'), 1}, {"\r\nb\nc\n", 3}, {"\nb", 2}};
    for (const auto& [rest, lines] : cases) {
        StringSource source("a\n\x1a" + rest, 16);
        LineReader reader(source, 16);
        std::string line;
        ASSERT_FALSE(reader.AtEnd());
        reader.ReadLine(line);
        EXPECT_FALSE(reader.StoppedByCtrlZ());
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_TRUE(reader.AtEnd());
        ASSERT_TRUE(reader.StoppedByCtrlZ());
        EXPECT_EQ(reader.StoppedByCtrlZ()->lostLines, lines);
        EXPECT_EQ(reader.StoppedByCtrlZ()->lostBytes, rest.size() + 1);
    }
}

// Carriage returns left out of a line, but the one before its line feed and
// the one that is the file's last byte, wherever the buffer ends.
TEST(LineReaderPiecesTest, CountsTheStrayCarriageReturnsOfEachLine) {
    const std::string text = "a\r\n\rb\r\r\nc\rd\ne\r\r";
    for (const std::size_t bufferSize : {1, 2, 3, 5, 64}) {
        for (const std::size_t chunk : {0, 1, 2}) {
            StringSource source(text, chunk);
            LineReader reader(source, bufferSize);
            std::vector<std::uint64_t> counts;
            std::string line;
            while (!reader.AtEnd()) {
                reader.ReadLine(line);
                counts.push_back(reader.TakeStrayReturns());
            }
            EXPECT_EQ(counts, (std::vector<std::uint64_t>{0, 2, 1, 1}))
                << "buffer " << bufferSize << ", chunk " << chunk;
        }
    }
}

TEST(LineWriterTest, EndsLinesWithCrLfAndWritesOnlyWhenFullOrClosed) {
    MemorySink sink;
    LineWriter writer(sink, 8);
    writer.WriteLine("ab");
    EXPECT_EQ(sink.Writes(), 0);
    writer.WriteLine("0123456789");  // larger than the buffer: written through
    writer.WriteLine("");
    EXPECT_FALSE(sink.Closed());
    writer.Close();
    EXPECT_TRUE(sink.Closed());
    EXPECT_EQ(sink.Bytes(), "ab\r\n0123456789\r\n\r\n");
}

}  // namespace
}  // namespace unitbatch
