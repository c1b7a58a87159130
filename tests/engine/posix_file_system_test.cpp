// The temporary output on real files: its name, its permissions, and the
// folder it is written in.
#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>

#include "platform/temporary_name.h"
#include "recording_observer.h"
#include "run/run_conversion.h"
#include "run_texts.h"
#include "temp_dir.h"

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

namespace fs = std::filesystem;

// Sets the umask for the test's duration.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }

  private:
    mode_t saved_;
};

TEST(PosixFileSystemTest, TemporaryIsHiddenBesideTheOutputWithANewFilesMode) {
    TempDir dir;
    const std::string finalPath = dir.File("_new_export_descr_unit.txt");
    PosixFileSystem files;
    const ScopedUmask umask(027);

    TemporaryOutput first = files.CreateTemporary(finalPath);
    TemporaryOutput second = files.CreateTemporary(finalPath);

    const std::regex pattern(R"(\._new_export_descr_unit\.txt\.[A-Za-z0-9]{6}\.tmp)");
    for (const TemporaryOutput* temporary : {&first, &second}) {
        const fs::path path(temporary->path);
        EXPECT_EQ(path.parent_path(), dir.path());
        EXPECT_TRUE(std::regex_match(path.filename().string(), pattern)) << path;
        struct stat info {};
        ASSERT_EQ(::stat(temporary->path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
    EXPECT_NE(first.path, second.path);

    first.sink->Write("abc", 3);
    first.sink->Sync();
    first.sink->Close();
    second.sink->Abort();
    files.Replace(first.path, finalPath);
    files.SyncFolder(dir.path().string());
    files.Remove(second.path);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"_new_export_descr_unit.txt"});
    EXPECT_EQ(ReadFile(finalPath), "abc");
}

TEST(TemporaryNameTest, BesideTheFinalNameAndWithinAFileNamesLength) {
    EXPECT_EQ(TemporaryPathFor("/game/data/_new_x.txt", "k3J9xQ"),
              "/game/data/._new_x.txt.k3J9xQ.tmp");
    EXPECT_EQ(TemporaryPathFor("/_new_x.txt", "k3J9xQ"), "/._new_x.txt.k3J9xQ.tmp");
    EXPECT_EQ(TemporaryPathFor("_new_x.txt", "k3J9xQ"), "._new_x.txt.k3J9xQ.tmp");
    const std::string longName = "_new_" + std::string(250, 'n');
    EXPECT_EQ(TemporaryPathFor("data/" + longName, "k3J9xQ"),
              "data/." + longName.substr(0, 243) + ".k3J9xQ.tmp");
}

// An output name near the longest a file name may be still gets a temporary
// file that the system accepts.
TEST(PosixFileSystemTest, LongOutputNameIsWritten) {
    TempDir dir;
    const std::string input = dir.File(std::string(250, 'u'));
    WriteFile(input, "x\n");
    testing::RecordingObserver observer;
    RunConversion(input, ConversionSettings{}, observer);
    EXPECT_EQ(ReadFile(dir.File("_new_" + std::string(250, 'u'))), "x\r\n");
}

// A folder that may be written but not read cannot be opened to sync it; the
// output is in place all the same, and the run succeeds.
TEST(PosixFileSystemTest, FolderThatCannotBeReadIsNotSynced) {
    TempDir dir;
    const std::string input = dir.File("export_descr_unit.txt");
    WriteFile(input, "x\n");
    fs::permissions(dir.path(), fs::perms(0333));
    const int probe = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    if (probe >= 0) {
        ::close(probe);
        GTEST_SKIP() << "permission bits are not enforced for this user";
    }
    testing::RecordingObserver observer;
    RunConversion(input, ConversionSettings{}, observer);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(dir.File("_new_export_descr_unit.txt")), "x\r\n");
    EXPECT_EQ(observer.statuses.back(), kFinishedStatus);
}

}  // namespace
}  // namespace unitbatch
