// Tavrin as a user gets it: a release zip unpacked into a folder whose name holds a
// blank, Japanese characters and characters beyond the code page (𠮷, Hangul),
// started with the sample list while the editor is in front.
// tests/package/package_test.sh unpacks the zip and names the folder in
// TAVRIN_UNPACKED.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/text_convert_win32.h"
#include "driver.h"

namespace tavrin::e2e {
namespace {

// The unpacked folder as a Windows path ending in "\", or empty.
std::wstring UnpackedDir() {
  wchar_t dir[MAX_PATH] = {};
  const DWORD size = GetEnvironmentVariableW(L"TAVRIN_UNPACKED", dir, MAX_PATH);
  if (size == 0 || size >= MAX_PATH) return {};
  std::wstring path(dir, size);
  if (path.back() != L'\\') path += L'\\';
  return path;
}

TEST(UnpackedZip, TheSampleListInsertsIntoTheEditorAndTheSettingsFileAppearsBesideTheProgram) {
  const std::wstring dir = UnpackedDir();
  ASSERT_FALSE(dir.empty()) << "TAVRIN_UNPACKED names no folder";
  ASSERT_EQ(testing::ReadFileBytes(dir + L"Tavrin.ini"), std::nullopt) << "a settings file came with the zip";

  const testing::TempFolder records;
  const std::string record = records / "inserted.txt";
  const Process editor(StandInEditorExe(), "--text \"Dear Hanako, \" --caret 13 --record \"" + record + "\"");
  const HWND editorWindow = WaitForTopLevel(editor.Id(), L"EmEditorMainFrame3", true);
  ASSERT_NE(editorWindow, nullptr) << "no editor window";
  ASSERT_TRUE(BringToFront(editorWindow));

  const Process tavrin(dir + L"Tavrin.exe", L"sample");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  EXPECT_EQ(picker.Caption(), "Tavrin - *sample");
  picker.Type("addr");
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("addr")), "addr");
  picker.Press(VK_RETURN);

  EXPECT_EQ(tavrin.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_EQ(testing::ReadFileBytes(record), "1-2-3 Example-cho, Chiyoda-ku, Tokyo");
  const std::string settings = testing::ReadFileBytes(dir + L"Tavrin.ini").value_or("(missing)");
  EXPECT_NE(settings.find("[Pos]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Width=200"), std::string::npos) << settings;
}

}  // namespace
}  // namespace tavrin::e2e
