// The Windows rules for paths and for the messages of the system's error
// codes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/io_error_messages.h"
#include "platform/output_path.h"

namespace unitbatch {
namespace {

TEST(Win32OutputPathTest, BesideTheInput) {
    const std::pair<std::string, std::string> cases[] = {
        {"D:\\Game\\data\\export_descr_unit.txt", "D:\\Game\\data\\_new_export_descr_unit.txt"},
        // '/' ends the folder part as '\' does, and is kept.
        {"D:/Game/data/export_descr_unit.txt", "D:/Game/data/_new_export_descr_unit.txt"},
        {"D:\\Game/data\\x.txt", "D:\\Game/data\\_new_x.txt"},
        {"data\\units.txt", "data\\_new_units.txt"},
        {"units.txt", "_new_units.txt"},
        // Relative to the drive's current folder, and stays there.
        {"C:units.txt", "C:_new_units.txt"},
        // The root keeps its separator: doubled under a drive, which the
        // system reads as one; not at the start, where two would name a
        // network share.
        {"C:\\units.txt", "C:\\\\_new_units.txt"},
        {"\\units.txt", "\\_new_units.txt"},
        {"/units.txt", "/_new_units.txt"},
        {"\\\\server\\share\\units.txt", "\\\\server\\share\\_new_units.txt"},
    };
    for (const auto& [input, output] : cases) EXPECT_EQ(OutputPathFor(input), output) << input;
}

TEST(Win32OutputPathTest, FolderAndNameParts) {
    EXPECT_EQ(DirectoryPart("D:\\Game\\x.txt"), "D:\\Game");
    EXPECT_EQ(DirectoryPart("D:/Game/x.txt"), "D:/Game");
    EXPECT_EQ(DirectoryPart("C:\\x.txt"), "C:\\");
    EXPECT_EQ(DirectoryPart("C:x.txt"), "C:");
    EXPECT_EQ(DirectoryPart("\\x.txt"), "\\");
    EXPECT_EQ(FolderOf("x.txt"), ".");
    EXPECT_EQ(FileNamePart("D:\\Game/x.txt"), "x.txt");
    EXPECT_EQ(FileNamePart("C:x.txt"), "x.txt");
}

TEST(Win32IoErrorMessageTest, MapsSystemCodesOntoMessages) {
    const std::pair<int, std::string> cases[] = {
        {2, "File not found"},     {3, "Invalid filename"},        {4, "Too many open files"},
        {5, "File access denied"}, {32, "I/O error 32"},           {100, "Read beyond end of file"},
        {101, "Disk full"},        {106, "Invalid numeric input"}, {112, "I/O error 112"},
        {123, "I/O error 123"},
    };
    for (const auto& [code, message] : cases) EXPECT_EQ(IoErrorMessage(code), message) << code;
}

}  // namespace
}  // namespace unitbatch
