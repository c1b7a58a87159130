// Temporary names of long final names: cut to fit into a file name of 255
// bytes, which is also within the 255 UTF-16 units of Windows, and only
// where a character ends.
#include "platform/temporary_name.h"

#include <gtest/gtest.h>

#include <string>

namespace unitbatch {
namespace {

std::string Times(int count, const std::string& text) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}

// The UTF-16 units of a UTF-8 text: two for a character of four bytes, one
// for any other.
std::size_t Utf16Units(const std::string& text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

struct NameCase {
    const char* name;
    std::string finalName;
    std::string kept;  // what of the final name the temporary name holds
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class TemporaryNameCutTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TemporaryNameCutTest, KeepsWholeCharactersWithinAFileNamesLength) {
    const NameCase& c = GetParam();
    const std::string path = TemporaryPathFor("data/" + c.finalName, "k3J9xQ");
    EXPECT_EQ(path, "data/." + c.kept + ".k3J9xQ.tmp");
    const std::string name = path.substr(5);
    EXPECT_LE(name.size(), 255u);
    EXPECT_LE(Utf16Units(name), 255u);
}

// "_new_" and 243 - 5 bytes of room; with one more ASCII letter before them,
// two-byte letters no longer end where the room does.
INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryNameCutTest,
    ::testing::Values(
        NameCase{"ShortNameWhole", "_new_export_descr_unit.txt", "_new_export_descr_unit.txt"},
        NameCase{"CyrillicEndingAtTheRoom", "_new_" + Times(130, "ж"), "_new_" + Times(119, "ж")},
        NameCase{"CyrillicCutBeforeTheLetterThatWouldSplit", "_new_a" + Times(130, "ж"),
                 "_new_a" + Times(118, "ж")},
        // Four bytes, two UTF-16 units: 59 of them (236 of the 237 bytes of
        // room) and no part of the 60th.
        NameCase{"FourByteCharacters", "_new_a" + Times(70, "\xF0\x9F\x98\x80"),
                 "_new_a" + Times(59, "\xF0\x9F\x98\x80")},
        // Bytes that are not UTF-8 count one each.
        NameCase{"NotUtf8", "_new_" + std::string(250, '\xE9'),
                 "_new_" + std::string(238, '\xE9')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
