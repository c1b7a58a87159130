// The POSIX rules for paths, the messages of errno values, and links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/io_error_messages.h"
#include "platform/output_path.h"
#include "recording_observer.h"
#include "run/run_conversion.h"
#include "temp_dir.h"

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::RecordingObserver;
using testing::TempDir;
using testing::WriteFile;

// OutputPathFor puts "_new_" in front of the last path component and keeps any folder part exactly
// as written, so a bare name gets only the prefix.
TEST(PosixOutputPathTest, BesideTheInput) {
    EXPECT_EQ(OutputPathFor("/game/data/export_descr_unit.txt"),
              "/game/data/_new_export_descr_unit.txt");
    // The root keeps its one separator.
    EXPECT_EQ(OutputPathFor("/export_descr_unit.txt"), "/_new_export_descr_unit.txt");
    EXPECT_EQ(OutputPathFor("data/units.txt"), "data/_new_units.txt");
    EXPECT_EQ(OutputPathFor("units.txt"), "_new_units.txt");
    // '\' and ':' are ordinary bytes of a POSIX file name.
    EXPECT_EQ(OutputPathFor("D:\\Game\\data\\x.txt"), "_new_D:\\Game\\data\\x.txt");
}

TEST(PosixIoErrorMessageTest, MapsErrorNumbersOntoMessages) {
    // Several errno values share one message: EMFILE and ENFILE are both "Too many open files",
    // EACCES, EPERM, EROFS and EISDIR are all "File access denied", and ENOSPC and EDQUOT are both
    // "Disk full". A number outside the list, such as EIO, falls back to "I/O error " followed by
    // its decimal value.
    const std::pair<int, std::string> cases[] = {{ENOENT, "File not found"},
                                                 {ENOTDIR, "Invalid filename"},
                                                 {EMFILE, "Too many open files"},
                                                 {ENFILE, "Too many open files"},
                                                 {EACCES, "File access denied"},
                                                 {EPERM, "File access denied"},
                                                 {EROFS, "File access denied"},
                                                 {EISDIR, "File access denied"},
                                                 {ENOSPC, "Disk full"},
                                                 {EDQUOT, "Disk full"},
                                                 {EIO, "I/O error " + std::to_string(EIO)}};
    for (const auto& [number, message] : cases) {
        // Streaming the number into the failure tells which errno case went wrong.
        EXPECT_EQ(IoErrorMessage(number), message) << number;
    }
}

// With rename, a "_new_" name that links to the input is itself replaced: the
// input keeps its bytes, and the name now holds the new output.
class OutputNameLinkTest : public ::testing::TestWithParam<bool> {};

TEST_P(OutputNameLinkTest, LinkToInputIsReplacedAndInputKept) {
    TempDir dir;
    const std::string inputPath = dir.File("export_descr_unit.txt");
    const std::string outputPath = dir.File("_new_export_descr_unit.txt");
    const std::string input = "type u\nstat_mental 5, 1\nownership a\n";
    WriteFile(inputPath, input);
    const bool symbolic = GetParam();
    // The parameter picks the link kind: false makes a hard link and true a symbolic one. Either
    // way, before the run the output name leads to the input's bytes.
    ASSERT_EQ(symbolic ? ::symlink(inputPath.c_str(), outputPath.c_str())
                       : ::link(inputPath.c_str(), outputPath.c_str()),
              0);

    RecordingObserver observer;
    RunConversion(inputPath, ConversionSettings{}, observer);

    // The input still holds its old bytes, so the run wrote a new file instead of writing through
    // the link.
    EXPECT_EQ(ReadFile(inputPath), input);
    // The default settings turn morale 5 into 10, written after two spaces, and every line end
    // becomes CRLF.
    EXPECT_EQ(ReadFile(outputPath), "type u\r\nstat_mental  10, 1\r\nownership a\r\n");
    // symlink_status does not follow a link, so a regular file here shows the symbolic link itself
    // was replaced.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(outputPath)));
    // A count of one shows that the hard-linked name no longer shares the input's file.
    EXPECT_EQ(std::filesystem::hard_link_count(inputPath), 1u);
}

INSTANTIATE_TEST_SUITE_P(Links, OutputNameLinkTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             // The suffix "Hard" or "Symbolic" names each instance in test
                             // listings, so a failure shows which link kind broke.
                             return std::string(info.param ? "Symbolic" : "Hard");
                         });

}  // namespace
}  // namespace unitbatch
