// Faults produced with real files and folders rather than through the seam.
// Permission faults need permission checks, which do not apply to a user who
// may override them (root); those cases are skipped then.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "conversion_error.h"
#include "platform/posix/posix_file_system.h"
#include "run/run_conversion.h"
#include "sample_units.h"
#include "temp_dir.h"

namespace unitbatch::faults {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

namespace fs = std::filesystem;

// The test puts an earlier file under kOutputName beside the input; every case expects it to
// survive the failed run unchanged.
constexpr const char* kInputName = "export_descr_unit.txt";
constexpr const char* kOutputName = "_new_export_descr_unit.txt";
constexpr const char* kEarlierOutput = "an earlier run's output\r\n";

// Prepares the folder (which already holds the input) and returns the path
// the run is given, or an empty text with `skipReason` set.
using Setup = std::function<std::string(const TempDir&, std::string& skipReason)>;

// setup prepares the fault, message is the text the ConversionError must carry, and namesAfter is
// the complete set of entries the folder must hold afterwards, so a leftover temporary file makes
// the case fail.
struct PosixFault {
    const char* name;
    Setup setup;
    const char* message;
    std::set<std::string> namesAfter;
};

constexpr const char* kNoPermissionChecks =
    "permission bits are not enforced for this user (root or CAP_DAC_OVERRIDE)";

// Tries to create a file with O_EXCL and removes it again; success in a 0555 folder means
// permission bits are ignored for this user. An existing "probe" entry also makes it return false.
bool CanCreateIn(const fs::path& folder) {
    const std::string probe = (folder / "probe").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// An open that succeeds on a file with no permission bits means the checks are overridden for this
// user.
bool CanRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

const PosixFault kPosixFaults[] = {
    {"InputMissing",
     [](const TempDir& f, std::string&) { return f.File("absent.txt"); },
     "File not found",
     {kInputName, kOutputName}},
    {"InputFolderMissing",
     [](const TempDir& f, std::string&) { return f.File("absent/export_descr_unit.txt"); },
     "Invalid filename",
     {kInputName, kOutputName}},
    {"InputIsAFolder",
     [](const TempDir& f, std::string&) {
         // The path exists but is a folder, so the expected message is access denied rather than
         // file not found.
         fs::create_directory(f.path() / "units");
         return f.File("units");
     },
     "File access denied",
     {kInputName, kOutputName, "units"}},
    {"InputUnreadable",
     [](const TempDir& f, std::string& skip) {
         // Strips every bit from the input itself; the test gives owner read back after the run.
         fs::permissions(f.File(kInputName), fs::perms::none);
         if (CanRead(f.File(kInputName))) skip = kNoPermissionChecks;
         return f.File(kInputName);
     },
     "File access denied",
     {kInputName, kOutputName}},
    {"OutputFolderReadOnly",
     [](const TempDir& f, std::string& skip) {
         // 0555 keeps the input readable but forbids creating any new entry, such as a temporary,
         // in the folder.
         fs::permissions(f.path(), fs::perms(0555));
         if (CanCreateIn(f.path())) skip = kNoPermissionChecks;
         return f.File(kInputName);
     },
     "File access denied",
     {kInputName, kOutputName}},
    // A folder where the output should go is not replaced, emptied or removed.
    {"OutputNameTakenByAFolder",
     [](const TempDir& f, std::string&) {
         // The earlier output is removed first so a folder can take its name; namesAfter stays the
         // same because the folder now holds that name.
         fs::remove(f.path() / kOutputName);
         fs::create_directory(f.path() / kOutputName);
         return f.File(kInputName);
     },
     "File access denied",
     {kInputName, kOutputName}},
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const PosixFault& fault, std::ostream* out) { *out << fault.name; }

class PosixFaultTest : public ::testing::TestWithParam<PosixFault> {};

TEST_P(PosixFaultTest, ReportsMessageKeepsInputAndEarlierOutput) {
    const PosixFault& fault = GetParam();
    TempDir folder;
    const std::string original = SampleUnitFile(3000);
    WriteFile(folder.File(kInputName), original);
    WriteFile(folder.File(kOutputName), kEarlierOutput);
    std::string skipReason;
    const std::string inputPath = fault.setup(folder, skipReason);
    // Skipped before the run, so permission cases never fail for root.
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;

    PosixFileSystem files;
    NullRunObserver observer;
    try {
        RunConversion(inputPath, ConversionSettings{}, observer, files);
        // Reached only when RunConversion returned without throwing.
        FAIL() << "the run ended normally";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), ConversionError::Kind::InputOutput);
        EXPECT_EQ(error.message(), fault.message);
    }

    // Permissions are given back before checking, so the folder can be listed and the input read.
    fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(folder.File(kInputName), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(ReadFile(folder.File(kInputName)), original);
    EXPECT_EQ(folder.Names(), fault.namesAfter);
    // When a folder holds the output name it must be left empty; otherwise the earlier output must
    // be byte for byte unchanged.
    if (fs::is_directory(folder.path() / kOutputName)) {
        EXPECT_TRUE(fs::is_empty(folder.path() / kOutputName));
    } else {
        EXPECT_EQ(ReadFile(folder.File(kOutputName)), kEarlierOutput);
    }
}

// Each case's name becomes the test's suffix, such as
// Faults/PosixFaultTest.ReportsMessageKeepsInputAndEarlierOutput/InputMissing, so names must be
// unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Faults, PosixFaultTest, ::testing::ValuesIn(kPosixFaults),
                         [](const ::testing::TestParamInfo<PosixFault>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace unitbatch::faults
