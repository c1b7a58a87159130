// Inputs that once broke an output rule, kept with what they must give.
#include <gtest/gtest.h>

#include <string>

#include "conversion_error.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "lines/memory_sink.h"
#include "memory_streams.h"
#include "run/convert_lines.h"

namespace unitbatch::fuzz {
namespace {

std::string Convert(const std::string& file,
                    const ConversionSettings& settings = ConversionSettings{}) {
    testing::StringSource source(file);
    MemorySink sink;
    LineReader reader(source);
    LineWriter writer(sink);
    NullRunObserver observer;
    ConvertLines(reader, writer, settings, observer);
    writer.Close();
    return sink.Bytes();
}

// Carriage returns are left out wherever they stand, so a type keyword behind
// a long run of them still starts the line, and the unit must be analysed.
TEST(FindingRegression, TypeLineBehindManyCarriageReturnsStartsABlock) {
    const std::string file =
        std::string(70000, '\r') + "type x\nstat_mental  5, a\nownership  egypt  \n";
    EXPECT_EQ(Convert(file), "type x\r\nstat_mental  10, a\r\nownership  egypt\r\n");
}

// An unreadable number with zero bytes in it: the message must still be whole,
// quotes and all, where what() would stop at the first zero byte.
TEST(FindingRegression, NumberErrorKeepsZeroBytesInItsMessage) {
    using namespace std::string_literals;
    try {
        Convert("type t\nstat_mental  -21\0\0 47, a\nownership a\n"s);
        FAIL() << "the unreadable morale was accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), ConversionError::Kind::InvalidInteger);
        EXPECT_EQ(error.message(), "'-21\0\0 47' is not a valid integer value"s);
    }
}

// The coefficient is zero whenever the tenths undo the whole part, not only for
// 0 and 0: dividing by -1 + 10/10 fails like dividing by 0.
TEST(FindingRegression, TenthsThatCancelTheWholePartDivideByZero) {
    ConversionSettings settings;
    settings.function = ChangeFunction::Divide;
    settings.wholePart = -1;
    settings.tenths = 10;
    try {
        Convert("type a\nstat_mental  4, x\nownership a\n", settings);
        FAIL() << "division by a zero coefficient was accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "Floating point division by zero");
    }
    try {
        Convert("type a\nstat_mental  0, x\nownership a\n", settings);
        FAIL() << "0 divided by a zero coefficient was accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "Invalid floating point operation");
    }
}

}  // namespace
}  // namespace unitbatch::fuzz
