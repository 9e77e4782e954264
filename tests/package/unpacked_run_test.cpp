// Tavrin as a user gets it: a release zip unpacked into a folder whose name holds a
// blank and Japanese characters, started with the sample list while the editor is in
// front. tests/package/package_test.sh unpacks the zip and names the folder in
// TAVRIN_UNPACKED.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/text_convert_win32.h"
#include "driver.h"

namespace tavrin::e2e {
namespace {

// The unpacked folder as an ANSI Windows path ending in "\", or empty. Read in UTF-16:
// Wine's GetEnvironmentVariableA cuts a value with double-byte characters short.
std::string UnpackedDir() {
  wchar_t dir[MAX_PATH] = {};
  const DWORD size = GetEnvironmentVariableW(L"TAVRIN_UNPACKED", dir, MAX_PATH);
  if (size == 0 || size >= MAX_PATH) return {};
  std::string path = WideToAnsi(std::wstring_view(dir, size));
  if (path.back() != '\\') path += '\\';
  return path;
}

TEST(UnpackedZip, TheSampleListInsertsIntoTheEditorAndTheSettingsFileAppearsBesideTheProgram) {
  const std::string dir = UnpackedDir();
  ASSERT_FALSE(dir.empty()) << "TAVRIN_UNPACKED names no folder";
  ASSERT_EQ(testing::ReadFileBytes(dir + "Tavrin.ini"), std::nullopt) << "a settings file came with the zip";

  const testing::TempFolder records;
  const std::string record = records / "inserted.txt";
  const Process editor(StandInEditorExe(), "--text \"Dear Hanako, \" --caret 13 --record \"" + record + "\"");
  const HWND editorWindow = WaitForTopLevel(editor.Id(), L"EmEditorMainFrame3", true);
  ASSERT_NE(editorWindow, nullptr) << "no editor window";
  ASSERT_TRUE(BringToFront(editorWindow));

  const Process tavrin(dir + "Tavrin.exe", "sample");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  EXPECT_EQ(picker.Caption(), "Tavrin - *sample");
  picker.Type("addr");
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("addr")), "addr");
  picker.Press(VK_RETURN);

  EXPECT_EQ(tavrin.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_EQ(testing::ReadFileBytes(record), "1-2-3 Example-cho, Chiyoda-ku, Tokyo");
  const std::string settings = testing::ReadBytes(dir + "Tavrin.ini");
  EXPECT_NE(settings.find("[Pos]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Width=200"), std::string::npos) << settings;
}

}  // namespace
}  // namespace tavrin::e2e
