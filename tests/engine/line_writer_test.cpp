// The line writer's bytes must reach the sink whole and in order whatever the
// buffer size, lines larger than the buffer among them, and an error of the
// sink must come back to the caller, with nothing written after it.
#include "lines/line_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lines/memory_sink.h"

namespace unitbatch {
namespace {

// Lines of every length from 0 to 300 bytes, so that lines end, and lines
// larger than the buffer start, at every place in it.
std::vector<std::string> LinesOfEveryLength() {
    std::vector<std::string> lines;
    for (std::size_t n = 0; n <= 300; ++n) {
        lines.emplace_back(n, static_cast<char>('a' + n % 26));
    }
    return lines;
}

struct BufferCase {
    std::size_t bufferSize;
    int rounds;  // of the lines below, about 68 KB each
};

void PrintTo(const BufferCase& c, std::ostream* os) {
    *os << c.bufferSize << " bytes, " << c.rounds << " rounds";
}

class LineWriterBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(LineWriterBufferTest, BytesArriveWholeAndInOrder) {
    const std::vector<std::string> lines = LinesOfEveryLength();
    MemorySink sink;
    std::string expected;
    {
        LineWriter writer(sink, GetParam().bufferSize);
        for (int round = 0; round < GetParam().rounds; ++round) {
            for (const std::string& line : lines) {
                writer.WriteLine(line);
                expected.append(line).append("\r\n");
                writer.Write(line.data(), line.size() / 2);
                expected.append(line, 0, line.size() / 2);
            }
        }
        writer.Close();
    }
    EXPECT_EQ(sink.Bytes(), expected);
    EXPECT_TRUE(sink.Closed());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LineWriterBufferTest,
                         ::testing::Values(BufferCase{1, 1}, BufferCase{2, 1}, BufferCase{63, 1},
                                           BufferCase{257, 1}, BufferCase{4096, 40},
                                           BufferCase{256 * 1024, 40}));

// A sink whose Write fails from the given call on, and counts the calls.
class FailingSink : public ByteSink {
  public:
    explicit FailingSink(int failingCall) : failingCall_(failingCall) {}
    void Write(const char*, std::size_t) override {
        if (++calls_ >= failingCall_) throw std::runtime_error("disk full");
    }
    void Sync() override {}
    void Close() override {}
    void Abort() noexcept override {}
    int calls() const { return calls_; }

  private:
    int failingCall_;
    int calls_ = 0;
};

TEST(LineWriterTest, SinkErrorReachesTheCallerAndStopsTheWrites) {
    for (const int failing : {1, 2, 64, 65, 66, 100}) {
        SCOPED_TRACE(failing);
        FailingSink sink(failing);
        try {
            LineWriter writer(sink, 16 * 1024);
            for (int i = 0; i < 300000; ++i) writer.WriteLine("0123456789");
            writer.Flush();
            FAIL() << "the sink's error was not raised";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "disk full");
        }
        EXPECT_EQ(sink.calls(), failing);  // nothing written after the failure
    }
}

}  // namespace
}  // namespace unitbatch
