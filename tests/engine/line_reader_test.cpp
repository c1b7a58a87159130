// Reading lines: line ends, carriage returns, Ctrl-Z, buffer boundaries.
#include "lines/line_reader.h"

#include <gtest/gtest.h>

#include "lines/line_writer.h"
#include "memory_streams.h"

namespace unitbatch {
namespace {

using testing::StringSink;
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
    StringSink sink;
    LineWriter writer(sink, 64);
    reader.CopyRest(writer);
    writer.Flush();
    EXPECT_EQ(sink.data(), std::string(9900, 'x'));
    ASSERT_FALSE(reader.AtEnd());
    EXPECT_TRUE(reader.ReadLine(head, 100));
    EXPECT_EQ(head, "next");
    EXPECT_TRUE(reader.AtEnd());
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

TEST(LineReaderPiecesTest, NothingAfterCtrlZIsRead) {
    StringSource source("a\n\x1a" + std::string(100000, 'z'), 16);
    LineReader reader(source, 16);
    std::string line;
    ASSERT_FALSE(reader.AtEnd());
    reader.ReadLine(line);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(source.consumed(), 16u);  // only the buffer that held the Ctrl-Z
}

TEST(LineWriterTest, EndsLinesWithCrLfAndWritesOnlyWhenFullOrClosed) {
    StringSink sink;
    LineWriter writer(sink, 8);
    writer.WriteLine("ab");
    EXPECT_EQ(sink.writes(), 0);
    writer.WriteLine("0123456789");  // larger than the buffer: written through
    writer.WriteLine("");
    EXPECT_FALSE(sink.closed());
    writer.Close();
    EXPECT_TRUE(sink.closed());
    EXPECT_EQ(sink.data(), "ab\r\n0123456789\r\n\r\n");
}

}  // namespace
}  // namespace unitbatch
