// The window program's resource file (window/unitbatch.rc), linked into this
// test program: the manifest takes effect, and the icon and version
// information are where Windows and Qt look for them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "unitbatch_version.h"

namespace {

// A text of the version information's Russian string table.
std::wstring VersionText(const std::wstring& name) {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return L"(no module name)";
    DWORD ignored = 0;
    std::string block(::GetFileVersionInfoSizeW(self, &ignored), '\0');
    if (block.empty() ||
        !::GetFileVersionInfoW(self, 0, static_cast<DWORD>(block.size()), block.data())) {
        return L"(no version information)";
    }
    void* value = nullptr;
    UINT size = 0;
    const std::wstring key = L"\\StringFileInfo\\041904B0\\" + name;
    if (!::VerQueryValueW(block.data(), key.c_str(), &value, &size) || size == 0) {
        return L"(no " + name + L")";
    }
    return std::wstring(static_cast<const wchar_t*>(value), size - 1);
}

TEST(WindowResourcesTest, ManifestMakesUtf8TheCodePage) { EXPECT_EQ(::GetACP(), CP_UTF8); }

// Looked up, not loaded: loading an icon would start the window system, which
// a test needs no more than a display.
TEST(WindowResourcesTest, IconIsWhereQtLooksForIt) {
    const HRSRC group = ::FindResourceA(nullptr, "IDI_ICON1", RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    // The group's header: reserved, type 1 (icon), the number of images.
    const auto* header = static_cast<const WORD*>(::LockResource(::LoadResource(nullptr, group)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header[1], 1);
    EXPECT_EQ(header[2], 4) << "16, 32, 48 and 64 pixels";
}

TEST(WindowResourcesTest, VersionInformationNamesTheProgram) {
    EXPECT_EQ(VersionText(L"FileDescription"), L"Свойства отрядов - пакетный редактор UnitBatch");
    EXPECT_EQ(VersionText(L"OriginalFilename"), L"unitbatch.exe");
    const std::string version = UNITBATCH_VERSION_TEXT;
    EXPECT_EQ(VersionText(L"ProductVersion"), std::wstring(version.begin(), version.end()));
}

}  // namespace
