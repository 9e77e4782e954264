// Tavrin unpacked into a folder whose name holds characters that the code page (932)
// cannot hold, started with a list name of such characters: its settings, its list,
// its caption, the error that names a path and the editor that Ctrl+D starts all
// keep every character.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_convert_win32.h"
#include "driver.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
// A user's folder as a Chinese, a Japanese and a Korean name: 𠮷 lies beyond the
// Basic Multilingual Plane (a surrogate pair), Hangul is not in code page 932.
constexpr wchar_t kUnicodeFolders[] = L"用户\\𠮷野\\한국";
const std::string kUtf8Bom = "\xEF\xBB\xBF";

std::string Utf16LeWithMark(std::wstring_view text) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// A program folder below kUnicodeFolders, in UTF-16 throughout.
class UnicodeProgramFolder {
 public:
  UnicodeProgramFolder() : dir_(AnsiToWide(root_.Path()) + L"\\") {
    const std::wstring_view folders = kUnicodeFolders;
    for (std::size_t start = 0; start <= folders.size();) {
      const std::size_t end = std::min(folders.find(L'\\', start), folders.size());
      dir_ += std::wstring(folders.substr(start, end - start)) + L"\\";
      if (!CreateDirectoryW(dir_.c_str(), nullptr)) ADD_FAILURE() << "cannot create " << WideToUtf8(dir_);
      start = end + 1;
    }
    CopyIn(AnsiToWide(TavrinExe()), L"Tavrin.exe");
  }

  std::wstring Path(std::wstring_view name) const { return dir_ + std::wstring(name); }
  std::string Utf8Path(std::wstring_view name) const { return WideToUtf8(Path(name)); }

  void CopyIn(const std::wstring& source, std::wstring_view name) const {
    if (!CopyFileW(source.c_str(), Path(name).c_str(), FALSE)) ADD_FAILURE() << "cannot copy " << Utf8Path(name);
  }
  void MakeFolder(std::wstring_view name) const { CreateDirectoryW(Path(name).c_str(), nullptr); }

  void Write(std::wstring_view name, std::string_view bytes) const {
    const HANDLE file =
        CreateFileW(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file == INVALID_HANDLE_VALUE ||
        !WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      ADD_FAILURE() << "cannot write " << Utf8Path(name);
    }
    CloseHandle(file);
  }

  std::optional<std::string> Read(std::wstring_view name) const { return testing::ReadFileBytes(Path(name)); }

 private:
  testing::TempFolder root_;
  std::wstring dir_;
};

// The first run's settings file as Tavrin writes it into a folder of ASCII names.
std::optional<std::string> FirstRunSettingsInAnAsciiFolder() {
  const ProgramFolder folder;
  const Process tavrin(folder.ProgramPath(), "");
  const std::optional<MessageBoxView> box = WaitForMessageBox(tavrin.Id());
  if (!box || !PressOk(box->box) || tavrin.WaitForExit() != kEndedWithZero) return std::nullopt;
  return folder.Read("Tavrin.ini");
}

TEST(UnicodeFolder, FirstRunWritesTheSettingsAndTheListBesideTheProgram) {
  const UnicodeProgramFolder folder;
  const Process tavrin(folder.Path(L"Tavrin.exe"), L"");
  const std::optional<MessageBoxView> box = WaitForMessageBox(tavrin.Id());
  ASSERT_TRUE(box.has_value()) << "no message";
  EXPECT_EQ(box->text, "DATファイルを記入して下さい");
  EXPECT_TRUE(PressOk(box->box));
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);

  EXPECT_EQ(folder.Read(L"tavrin.dat"), "");
  const std::optional<std::string> settings = folder.Read(L"Tavrin.ini");
  ASSERT_TRUE(settings.has_value()) << "no settings file";
  EXPECT_EQ(settings, FirstRunSettingsInAnAsciiFolder()) << "not the bytes a first run writes elsewhere";
}

// The settings file saved as UTF-16 names an editor in a folder beyond the code page;
// the list name 메모 names 메모.dat, a list in UTF-8, and the caption.
TEST(UnicodeFolder, AListNameAndAnEditorPathBeyondTheCodePageWorkWhole) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"TAVRIN_RECORD", nullptr) || GetLastError() == ERROR_ENVVAR_NOT_FOUND);
  const UnicodeProgramFolder folder;
  folder.MakeFolder(L"편집기 𠮷");
  folder.CopyIn(AnsiToWide(LaunchRecorderExe()), L"편집기 𠮷\\에디터.exe");
  const std::wstring editor = folder.Path(L"편집기 𠮷\\에디터.exe");
  const std::string settings = Utf16LeWithMark(L"[Pos]\r\nWidth=250\r\n[Path]\r\nEmpath=" + editor + L"\r\n");
  folder.Write(L"Tavrin.ini", settings);
  folder.Write(L"메모.dat", kUtf8Bom + "sig=Best regards\r\n𠮷野=한국\r\n");

  const Process tavrin(folder.Path(L"Tavrin.exe"), L"메모");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  EXPECT_EQ(picker.Caption(), "Tavrin - *메모");
  EXPECT_EQ(picker.WideEntries(), (std::vector<std::wstring>{L"sig", L"𠮷野"}));
  EXPECT_EQ(picker.OuterRect().right - picker.OuterRect().left, 250) << "the settings were not read";

  picker.Press('D', kCtrl);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  const auto recorded = [&] { return folder.Read(L"편집기 𠮷\\launch_record.txt.utf8").has_value(); };
  ASSERT_TRUE(Eventually(recorded, true)) << "the editor was not started";
  const std::vector<std::string> lines = Lines(folder.Read(L"편집기 𠮷\\launch_record.txt.utf8").value_or(""));
  ASSERT_EQ(lines.size(), 3u) << "not two arguments";
  EXPECT_EQ(lines[0], "\"" + WideToUtf8(editor) + "\" " + folder.Utf8Path(L"메모.dat"));
  EXPECT_EQ(lines[1], WideToUtf8(editor));
  EXPECT_EQ(lines[2], folder.Utf8Path(L"메모.dat"));
  EXPECT_EQ(folder.Read(L"Tavrin.ini"), settings) << "the settings file changed";
}

TEST(UnicodeFolder, EnterInsertsASnippetOfAListNamedBeyondTheCodePage) {
  const UnicodeProgramFolder folder;
  folder.Write(L"Tavrin.ini", "[Pos]\r\nWidth=200\r\n[Path]\r\nEmpath=\r\n");
  folder.Write(L"메모.dat", "sig=Best regards\r\n");
  const Process editor(StandInEditorExe(), "--text \"\" --caret 0 --pos 100,100");
  const HWND main = WaitForTopLevel(editor.Id(), L"EmEditorMainFrame3", true);
  ASSERT_NE(main, nullptr) << "no editor window";
  const HWND view = FindWindowExW(main, nullptr, L"EmEditorView", nullptr);
  ASSERT_TRUE(BringToFront(main));

  const Process tavrin(folder.Path(L"Tavrin.exe"), L"메모");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.Type("s");
  picker.Press(VK_RETURN);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  EXPECT_EQ(Eventually([&] { return SentWindowText(view); }, std::wstring(L"Best regards")), L"Best regards");
}

// The error that names the list file shows its path whole, every character as it is.
TEST(UnicodeFolder, AListThatCannotBeOpenedIsNamedWhole) {
  const UnicodeProgramFolder folder;
  folder.Write(L"Tavrin.ini", "[Pos]\r\nWidth=200\r\n[Path]\r\nEmpath=\r\n");
  folder.Write(L"메모.dat", "sig=x\r\n");
  const HANDLE held = CreateFileW(folder.Path(L"메모.dat").c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const Process tavrin(folder.Path(L"Tavrin.exe"), L"메모");
  const std::optional<MessageBoxView> box = WaitForMessageBox(tavrin.Id());
  CloseHandle(held);
  ASSERT_TRUE(box.has_value()) << "no error";
  EXPECT_EQ(box->text, "ファイル " + folder.Utf8Path(L"메모.dat") + " は開けません.");
  EXPECT_TRUE(PressOk(box->box));
}

}  // namespace
}  // namespace tavrin::e2e
