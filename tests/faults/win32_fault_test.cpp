// The Windows file layer on real files and folders: the messages of the
// system's error codes, files that other programs hold open, links, and the
// path forms of Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conversion_error.h"
#include "platform/win32/win32_text.h"
#include "recording_observer.h"
#include "run/run_conversion.h"
#include "run_texts.h"
#include "sample_units.h"
#include "temp_dir.h"

namespace unitbatch::faults {
namespace {

using testing::PathFromUtf8;
using testing::ReadFile;
using testing::RecordingObserver;
using testing::TempDir;
using testing::WriteFile;

namespace fs = std::filesystem;

constexpr const char* kInputName = "export_descr_unit.txt";
constexpr const char* kOutputName = "_new_export_descr_unit.txt";
constexpr const char* kEarlierOutput = "an earlier run's output\r\n";

// A handle that another program would hold; closed when the case ends.
using HeldHandle = std::shared_ptr<void>;

HeldHandle Hold(const std::string& path, DWORD access, DWORD sharing) {
    const HANDLE handle =
        ::CreateFileW(WideFromUtf8(path).value().c_str(), access, sharing, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    return HeldHandle(handle, ::CloseHandle);
}

// What a case prepares in the folder (which holds the input): the path the
// run is given, and the handles held open while it runs.
struct Prepared {
    explicit Prepared(std::string runPath, std::vector<HeldHandle> heldOpen = {})
        : path(std::move(runPath)), held(std::move(heldOpen)) {}
    std::string path;
    std::vector<HeldHandle> held;
};

struct Win32Fault {
    const char* name;
    std::function<Prepared(const TempDir&)> setup;
    const char* message;
    std::set<std::string> namesAfter;
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const Win32Fault& fault, std::ostream* out) { *out << fault.name; }

const Win32Fault kWin32Faults[] = {
    {"InputMissing",
     [](const TempDir& f) { return Prepared{f.File("absent.txt")}; },
     "File not found",
     {kInputName}},
    {"InputFolderMissing",
     [](const TempDir& f) { return Prepared{f.File("absent\\export_descr_unit.txt")}; },
     "Invalid filename",
     {kInputName}},
    {"InputIsAFolder",
     [](const TempDir& f) {
         fs::create_directory(f.path() / "units");
         return Prepared{f.File("units")};
     },
     "File access denied",
     {kInputName, "units"}},
    // Another program writes the input: it may not be read meanwhile.
    {"InputHeldOpenForWriting",
     [](const TempDir& f) {
         return Prepared{f.File(kInputName),
                         {Hold(f.File(kInputName), GENERIC_WRITE, FILE_SHARE_READ)}};
     },
     "I/O error 32",
     {kInputName}},
    // Another program holds the earlier output open without sharing it: the
    // new output cannot take its place, and the earlier one stays.
    {"OutputHeldOpenWithoutSharing",
     [](const TempDir& f) {
         WriteFile(f.File(kOutputName), kEarlierOutput);
         return Prepared{f.File(kInputName), {Hold(f.File(kOutputName), GENERIC_READ, 0)}};
     },
     "I/O error 32",
     {kInputName, kOutputName}},
    {"OutputReadOnly",
     [](const TempDir& f) {
         WriteFile(f.File(kOutputName), kEarlierOutput);
         ::SetFileAttributesW(WideFromUtf8(f.File(kOutputName)).value().c_str(),
                              FILE_ATTRIBUTE_READONLY);
         return Prepared{f.File(kInputName)};
     },
     "File access denied",
     {kInputName, kOutputName}},
    {"OutputNameTakenByAFolder",
     [](const TempDir& f) {
         fs::create_directory(f.path() / kOutputName);
         return Prepared{f.File(kInputName)};
     },
     "File access denied",
     {kInputName, kOutputName}},
    {"NameWithAWildcard",
     [](const TempDir& f) { return Prepared{f.File("units?.txt")}; },
     "I/O error 123",
     {kInputName}},
    // Bytes that are no UTF-8 cannot name a file.
    {"PathNotUtf8",
     [](const TempDir& f) { return Prepared{testing::Utf8(f.path()) + "\\units\xff.txt"}; },
     "I/O error 123",
     {kInputName}},
};

class Win32FaultTest : public ::testing::TestWithParam<Win32Fault> {};

TEST_P(Win32FaultTest, ReportsMessageAndKeepsInputAndEarlierOutput) {
    const Win32Fault& fault = GetParam();
    TempDir folder;
    const std::string original = SampleUnitFile(3000);
    WriteFile(folder.File(kInputName), original);
    Prepared prepared = fault.setup(folder);
    const bool earlierOutput = fs::is_regular_file(folder.path() / kOutputName);

    RecordingObserver observer;
    try {
        RunConversion(prepared.path, ConversionSettings{}, observer);
        FAIL() << "the run ended normally";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.kind(), ConversionError::Kind::InputOutput);
        EXPECT_EQ(error.message(), fault.message);
    }
    prepared.held.clear();

    EXPECT_EQ(ReadFile(folder.File(kInputName)), original);
    EXPECT_EQ(folder.Names(), fault.namesAfter);
    if (earlierOutput) {
        EXPECT_EQ(ReadFile(folder.File(kOutputName)), kEarlierOutput);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, Win32FaultTest, ::testing::ValuesIn(kWin32Faults),
                         [](const ::testing::TestParamInfo<Win32Fault>& info) {
                             return std::string(info.param.name);
                         });

// Path forms that must work: the run gets `path` and logs and writes
// `outputPath`, both relative to the folder (which is the current folder).
struct PathForm {
    const char* name;
    std::string folder;  // created in the temporary folder; holds the input
    std::function<std::string(const TempDir&)> path;
    std::function<std::string(const TempDir&)> outputPath;
};

void PrintTo(const PathForm& form, std::ostream* out) { *out << form.name; }

// The temporary folder's drive ("C:"), and its path written with '/'.
std::string DriveOf(const TempDir& f) { return testing::Utf8(f.path().root_name()); }
std::string WithSlashes(const TempDir& f) {
    const std::u8string path = f.path().generic_u8string();
    return std::string(path.begin(), path.end());
}

const PathForm kPathForms[] = {
    {"Backslashes", "data",
     [](const TempDir& f) { return f.File("data") + "\\export_descr_unit.txt"; },
     [](const TempDir& f) { return f.File("data") + "\\_new_export_descr_unit.txt"; }},
    {"ForwardSlashes", "data",
     [](const TempDir& f) { return WithSlashes(f) + "/data/" + kInputName; },
     [](const TempDir& f) { return WithSlashes(f) + "/data/_new_export_descr_unit.txt"; }},
    {"CyrillicFolder", "Данные юнитов",
     [](const TempDir& f) { return f.File("Данные юнитов\\export_descr_unit.txt"); },
     [](const TempDir& f) { return f.File("Данные юнитов\\_new_export_descr_unit.txt"); }},
    // Relative to the current folder of a drive: the output stays there too.
    {"DriveRelative", "", [](const TempDir& f) { return DriveOf(f) + kInputName; },
     [](const TempDir& f) { return DriveOf(f) + "_new_export_descr_unit.txt"; }},
};

class Win32PathFormTest : public ::testing::TestWithParam<PathForm> {};

TEST_P(Win32PathFormTest, WritesBesideTheInputAndLogsThePath) {
    const PathForm& form = GetParam();
    TempDir root;
    const fs::path folder = root.path() / PathFromUtf8(form.folder);
    fs::create_directories(folder);
    const std::string input = "type u\nstat_mental 5, 1\nownership a\n";
    WriteFile(testing::Utf8(folder / kInputName), input);

    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    RecordingObserver observer;
    std::string error;
    try {
        RunConversion(form.path(root), ConversionSettings{}, observer);
    } catch (const ConversionError& e) {
        error = e.message();
    }
    fs::current_path(previous);

    EXPECT_EQ(error, "");
    ASSERT_FALSE(observer.log.empty());
    EXPECT_EQ(observer.log.front(), std::string(kFileCreatedLog) + form.outputPath(root));
    EXPECT_EQ(ReadFile(testing::Utf8(folder / kOutputName)),
              "type u\r\nstat_mental  10, 1\r\nownership a\r\n");
    EXPECT_EQ(ReadFile(testing::Utf8(folder / kInputName)), input);
}

INSTANTIATE_TEST_SUITE_P(Paths, Win32PathFormTest, ::testing::ValuesIn(kPathForms),
                         [](const ::testing::TestParamInfo<PathForm>& info) {
                             return std::string(info.param.name);
                         });

// An output name that is a second name (hard link) of the input: the run puts
// a new file under that name and the input keeps its bytes.
TEST(Win32LinkTest, OutputNameLinkedToInputLeavesInputAlone) {
    TempDir folder;
    const std::string input = "type u\nstat_mental 5, 1\nownership a\n";
    WriteFile(folder.File(kInputName), input);
    ASSERT_TRUE(::CreateHardLinkW(WideFromUtf8(folder.File(kOutputName)).value().c_str(),
                                  WideFromUtf8(folder.File(kInputName)).value().c_str(), nullptr));

    RecordingObserver observer;
    RunConversion(folder.File(kInputName), ConversionSettings{}, observer);

    EXPECT_EQ(ReadFile(folder.File(kInputName)), input);
    EXPECT_EQ(ReadFile(folder.File(kOutputName)),
              "type u\r\nstat_mental  10, 1\r\nownership a\r\n");
    EXPECT_EQ(fs::hard_link_count(folder.path() / kInputName), 1u);
}

}  // namespace
}  // namespace unitbatch::faults
