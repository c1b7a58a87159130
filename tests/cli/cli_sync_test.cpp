// Whether the companion syncs its output and its report, seen through the
// file-system seam: the command runs in this process on the real files, and
// every sync of a file or a folder is noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "faulty_file_system.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The companion run in this process, through `files`.
struct InProcessRun {
    int status = -1;
    std::string out, err;
};

InProcessRun RunInProcess(const std::vector<std::string>& arguments, FileSystem& files) {
    InProcessRun run;
    cli::StandardStream out([&](const char* data, std::size_t size) {
        run.out.append(data, size);
        return 0;
    });
    cli::StandardStream err([&](const char* data, std::size_t size) {
        run.err.append(data, size);
        return 0;
    });
    run.status = cli::RunCli(arguments, out, err, files);
    out.flush();
    err.flush();
    return run;
}

struct SyncCase {
    const char* name;
    std::vector<std::string> options;
    long syncs;  // of the output and of the report, each as a file and in its folder
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class CliSyncTest : public ::testing::TestWithParam<SyncCase> {};

TEST_P(CliSyncTest, SyncsOutputAndReportUnlessTold) {
    TempDir dir;
    const std::string input = dir.File("export_descr_unit.txt");
    WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"));
    std::vector<std::string> arguments = GetParam().options;
    arguments.push_back("--report=" + dir.File("units.csv"));
    arguments.push_back(input);

    std::vector<std::string> trace;
    faults::FaultyFileSystem files(faults::FaultPoint::None, 0, 0, &trace);
    const InProcessRun run = RunInProcess(arguments, files);
    ASSERT_EQ(run.status, 0) << run.err;

    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fs:sync"), GetParam().syncs);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fs:sync folder"), GetParam().syncs);
    // Synced or not, both are in place and whole.
    EXPECT_EQ(ReadFile(dir.File("_new_export_descr_unit.txt")),
              ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    EXPECT_EQ(ReadFile(dir.File("units.csv")).rfind("line,name,", 0), 0u);
}

// The output's folder that fails to sync comes after the rename: the run
// fails, and says first that its new file is in place, whole.
TEST(CliFolderSyncTest, FailureSaysTheNewOutputIsInPlace) {
    TempDir dir;
    const std::string input = dir.File("export_descr_unit.txt");
    WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"));
    faults::FaultyFileSystem files(faults::FaultPoint::SyncFolder, EIO);
    const InProcessRun run = RunInProcess({input}, files);

    EXPECT_EQ(run.status, 1);
    const std::string output = dir.File("_new_export_descr_unit.txt");
    const std::string inPlace =
        "unitbatch-cli: the run completed and the new " + output + " is in place, but:\n";
    ASSERT_NE(run.err.find(inPlace), std::string::npos) << run.err;
    // The system's message for the folder is the last line.
    EXPECT_GT(run.err.size(), run.err.find(inPlace) + inPlace.size() + 1);
    EXPECT_EQ(run.err.back(), '\n');
    EXPECT_EQ(ReadFile(output), ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    // The log is whole, up to the last unit.
    EXPECT_NE(run.out.find("Файл создан :"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Options, CliSyncTest,
                         ::testing::Values(SyncCase{"Default", {}, 2},
                                           SyncCase{"NoSync", {"--no-sync"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
