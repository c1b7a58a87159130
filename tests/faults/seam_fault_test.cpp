// Every file operation of a run made to fail through the file system seam:
// the run must report the documented message, leave the input as it was and
// leave no output file behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <set>
#include <string>

#include "conversion_error.h"
#include "faulty_file_system.h"
#include "recording_observer.h"
#include "run_conversion.h"
#include "sample_units.h"
#include "temp_dir.h"

namespace unitbatch::faults {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr const char* kInputName = "export_descr_unit.txt";

struct SeamFault {
    const char* name;
    FaultPoint point;
    int errorNumber;
    const char* message;
    std::size_t failAfterBytes = 0;
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const SeamFault& fault, std::ostream* out) { *out << fault.name; }

class SeamFaultTest : public ::testing::TestWithParam<SeamFault> {
  protected:
    void SetUp() override {
        input_ = folder_.File(kInputName);
        original_ = SampleUnitFile(8000);  // about 1.5 MB
        WriteFile(input_, original_);
    }

    TempDir folder_;
    std::string input_;
    std::string original_;
};

TEST_P(SeamFaultTest, ReportsMessageKeepsInputAndLeavesNoOutput) {
    const SeamFault& fault = GetParam();
    FaultyFileSystem files(fault.point, fault.errorNumber, fault.failAfterBytes);
    testing::RecordingObserver observer;

    try {
        RunConversion(input_, TConversionSettings{}, observer, files);
        FAIL() << "the run ended normally";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), ConversionError::Kind::InputOutput);
        EXPECT_EQ(error.message(), fault.message);
    }

    EXPECT_TRUE(files.faultRaised());
    EXPECT_EQ(ReadFile(input_), original_);
    EXPECT_EQ(folder_.Names(), std::set<std::string>{kInputName});
    EXPECT_NE(observer.statuses.empty() ? std::string() : observer.statuses.back(),
              kFinishedStatus);
}

const SeamFault kSeamFaults[] = {
    {"InputMissing", FaultPoint::OpenInput, ENOENT, "File not found"},
    {"InputUnreadable", FaultPoint::OpenInput, EACCES, "File access denied"},
    {"TooManyOpenFiles", FaultPoint::OpenInput, EMFILE, "Too many open files"},
    {"InputReadError", FaultPoint::ReadInput, EIO, "I/O error 5"},
    {"OutputFolderReadOnly", FaultPoint::CreateOutput, EACCES, "File access denied"},
    {"OutputOnReadOnlyDisk", FaultPoint::CreateOutput, EROFS, "File access denied"},
    {"DiskFullOnFirstWrite", FaultPoint::WriteOutput, ENOSPC, "Disk full", 0},
    {"DiskFullMidWrite", FaultPoint::WriteOutput, ENOSPC, "Disk full", 700000},
    {"QuotaExceededMidWrite", FaultPoint::WriteOutput, EDQUOT, "Disk full", 700000},
    {"WriteIoError", FaultPoint::WriteOutput, EIO, "I/O error 5", 300000},
    {"CloseReportsDiskFull", FaultPoint::CloseOutput, ENOSPC, "Disk full"},
    {"CloseReportsIoError", FaultPoint::CloseOutput, EIO, "I/O error 5"},
};

INSTANTIATE_TEST_SUITE_P(Faults, SeamFaultTest, ::testing::ValuesIn(kSeamFaults),
                         [](const ::testing::TestParamInfo<SeamFault>& info) {
                             return std::string(info.param.name);
                         });

// A fault in the middle of the output must find part of the output already on
// disk, so that the checks above really see an incomplete file removed.
TEST(SeamFaultOutput, MidWriteFaultRemovesARealPartialFile) {
    TempDir folder;
    const std::string input = folder.File(kInputName);
    const std::string original = SampleUnitFile(8000);
    WriteFile(input, original);
    FaultyFileSystem files(FaultPoint::WriteOutput, ENOSPC, 700000);
    NullRunObserver observer;

    EXPECT_THROW(RunConversion(input, TConversionSettings{}, observer, files), ConversionError);

    EXPECT_GT(files.bytesOnDiskAtFault(), 0u);
    EXPECT_LT(files.bytesOnDiskAtFault(), original.size());
    EXPECT_TRUE(files.removeCalled());
    EXPECT_EQ(folder.Names(), std::set<std::string>{kInputName});
}

// A close that fails after every byte was written still leaves no output: the
// file may look complete but cannot be trusted.
TEST(SeamFaultOutput, CloseFaultRemovesAFileThatLooksComplete) {
    TempDir folder;
    const std::string input = folder.File(kInputName);
    WriteFile(input, SampleUnitFile(100));
    PosixFileSystem real;
    NullRunObserver observer;
    RunConversion(input, TConversionSettings{}, observer, real);
    const std::size_t completeSize = ReadFile(folder.File("_new_export_descr_unit.txt")).size();
    std::filesystem::remove(folder.File("_new_export_descr_unit.txt"));

    FaultyFileSystem files(FaultPoint::CloseOutput, ENOSPC);
    EXPECT_THROW(RunConversion(input, TConversionSettings{}, observer, files), ConversionError);

    EXPECT_EQ(files.bytesOnDiskAtFault(), completeSize);
    EXPECT_EQ(folder.Names(), std::set<std::string>{kInputName});
}

}  // namespace
}  // namespace unitbatch::faults
