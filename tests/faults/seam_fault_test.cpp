// Every file operation of a run made to fail through the file system seam:
// the run must report the documented message, leave the input as it was,
// remove its temporary file and leave an earlier output byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "faulty_file_system.h"
#include "recording_observer.h"
#include "run/run_conversion.h"
#include "run_texts.h"
#include "sample_units.h"
#include "seam_faults.h"
#include "temp_dir.h"

namespace unitbatch::faults {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

constexpr const char* kInputName = "export_descr_unit.txt";
constexpr const char* kOutputName = "_new_export_descr_unit.txt";
constexpr const char* kEarlierOutput = "an earlier run's output\r\n";

class SeamFaultTest : public ::testing::TestWithParam<SeamFault> {
  protected:
    void SetUp() override {
        original_ = SampleUnitFile(8000);  // about 1.5 MB
        WriteFile(input_, original_);
        WriteFile(output_, kEarlierOutput);
    }

    TempDir folder_;
    std::string input_ = folder_.File(kInputName);
    std::string output_ = folder_.File(kOutputName);
    std::string original_;
};

TEST_P(SeamFaultTest, ReportsMessageKeepsInputAndEarlierOutputAndRemovesTemporary) {
    const SeamFault& fault = GetParam();
    FaultyFileSystem files(fault.point, fault.errorNumber, fault.failAfterBytes);
    testing::RecordingObserver observer;

    try {
        RunConversion(input_, ConversionSettings{}, observer, files);
        FAIL() << "the run ended normally";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), ConversionError::Kind::InputOutput);
        EXPECT_EQ(error.message(), fault.message);
        EXPECT_EQ(error.outputInPlace(), fault.newOutputInPlace);
    }

    EXPECT_TRUE(files.faultRaised());
    EXPECT_EQ(ReadFile(input_), original_);
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{kInputName, kOutputName}));
    if (fault.newOutputInPlace) {
        TempDir reference;
        WriteFile(reference.File(kInputName), original_);
        NullRunObserver quiet;
        RunConversion(reference.File(kInputName), ConversionSettings{}, quiet);
        EXPECT_EQ(ReadFile(output_), ReadFile(reference.File(kOutputName)));
    } else {
        EXPECT_EQ(ReadFile(output_), kEarlierOutput);
        if (!files.temporaryPath().empty()) {
            EXPECT_TRUE(files.temporaryRemoved());
        }
    }
    EXPECT_NE(observer.statuses.empty() ? std::string() : observer.statuses.back(),
              kFinishedStatus);
}

INSTANTIATE_TEST_SUITE_P(Faults, SeamFaultTest, ::testing::ValuesIn(SeamFaults()),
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
    FaultyFileSystem files(FaultPoint::WriteOutput, DiskFullCode(), 700000);
    NullRunObserver observer;

    EXPECT_THROW(RunConversion(input, ConversionSettings{}, observer, files), ConversionError);

    EXPECT_GT(files.bytesOnDiskAtFault(), 0u);
    EXPECT_LT(files.bytesOnDiskAtFault(), original.size());
    EXPECT_TRUE(files.temporaryRemoved());
    EXPECT_EQ(folder.Names(), std::set<std::string>{kInputName});
}

// A sync or close that fails after every byte was written still puts nothing
// in place: the file may look complete but cannot be trusted.
TEST(SeamFaultOutput, FaultsAfterTheLastWriteRemoveAFileThatLooksComplete) {
    TempDir folder;
    const std::string input = folder.File(kInputName);
    WriteFile(input, SampleUnitFile(100));
    NullRunObserver observer;
    RunConversion(input, ConversionSettings{}, observer);
    const std::size_t completeSize = ReadFile(folder.File(kOutputName)).size();
    std::filesystem::remove(folder.File(kOutputName));

    for (const FaultPoint point : {FaultPoint::SyncOutput, FaultPoint::CloseOutput}) {
        FaultyFileSystem files(point, DiskFullCode());
        EXPECT_THROW(RunConversion(input, ConversionSettings{}, observer, files), ConversionError);
        EXPECT_EQ(files.bytesOnDiskAtFault(), completeSize);
        EXPECT_EQ(folder.Names(), std::set<std::string>{kInputName});
    }
}

// The order that makes the output trustworthy: written, synced, closed, then
// renamed, the folder synced, and only then reported finished. Without
// syncing, the same order less both syncs.
TEST(SeamOrder, OutputIsSyncedClosedAndRenamedBeforeTheRunReportsFinished) {
    TempDir folder;
    const std::string input = folder.File(kInputName);
    WriteFile(input, "no units\n");
    const std::string created =
        std::string("log:") + std::string(kFileCreatedLog) + folder.File(kOutputName);
    const std::string finished = std::string("status:") + std::string(kFinishedStatus);

    for (const bool sync : {true, false}) {
        testing::RecordingObserver observer;
        FaultyFileSystem files(FaultPoint::None, 0, 0, &observer.events);
        RunConversion(input, ConversionSettings{}, observer, files, RunOptions{sync, nullptr});
        std::vector<std::string> expected = {"fs:open input", "fs:create temporary", created};
        if (sync) expected.push_back("fs:sync");
        expected.insert(expected.end(), {"fs:close", "fs:replace"});
        if (sync) expected.push_back("fs:sync folder");
        expected.push_back(finished);
        EXPECT_EQ(observer.events, expected) << "sync " << sync;
        EXPECT_EQ(ReadFile(folder.File(kOutputName)), "no units\r\n");
        EXPECT_EQ(folder.Names(), (std::set<std::string>{kInputName, kOutputName}));
    }
}

}  // namespace
}  // namespace unitbatch::faults
