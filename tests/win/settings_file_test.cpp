/*
 * Tests the settings file as the profile functions read and write it. Each test writes raw bytes
 * into a fresh temporary folder, opens them by a code-page path, and checks the values returned,
 * the bytes left on disk and the errors thrown. A first open creates the file with its defaults
 * and gives no value. Later opens give each key or its own default: Width 200, Down 0, Right 0, an
 * empty editor path, and Preview, Find and Learn on. SaveEmptyEditorPath clears the editor path
 * and keeps the other keys, and it recreates the file if it is gone.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ansi_paths_win32.h"
#include "../support/temp_folder_win32.h"
#include "common/unique_handle_win32.h"
#include "files/file_errors.h"
#include "files/settings_file_win32.h"

using tavrin::testing::ReadBytes;
using tavrin::testing::TempFolder;
using tavrin::testing::WriteBytes;

namespace {

// The settings file by a code-page path, through the program's UTF-16 one.
std::optional<tavrin::Settings> OpenSettings(const std::string& path) {
  return tavrin::OpenSettings(tavrin::testing::Utf16(path));
}
void SaveEmptyEditorPath(const std::string& path) { tavrin::SaveEmptyEditorPath(tavrin::testing::Utf16(path)); }

// The file's non-empty lines: the profile functions decide on blank lines, the
// order of sections and keys is ours.
std::vector<std::string> ContentLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadBytes(path));
  for (std::string line; std::getline(in, line);) {
    // getline leaves the '\r' of a CRLF line, so "Width=200\r" becomes "Width=200" and the file
    // compares the same with either line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void ExpectSettings(const std::optional<tavrin::Settings>& got, std::int32_t width, std::int32_t down,
                    std::int32_t right, const std::string& editorPath) {
  // An ASSERT here returns from this helper only, so the calling test goes on after a missing
  // value and reports the later checks too.
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->Width, width);
  EXPECT_EQ(got->Down, down);
  EXPECT_EQ(got->Right, right);
  // EditorPath is UTF-16; it is turned back into code-page bytes so that rows can give Shift-JIS
  // paths as byte strings.
  EXPECT_EQ(tavrin::testing::Ansi(got->EditorPath), editorPath);
}

// Holds a file open without sharing, so that the profile functions cannot open it.
tavrin::UniqueFile LockFile(const std::string& path) {
  // Share mode 0 makes every other open of the file fail with a sharing violation while the
  // returned object holds the handle. The test relies on the lock ending with that object's scope.
  return tavrin::UniqueFile(
      CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

TEST(SettingsFile, FirstRunCreatesTheFileWithTheDefaultsAndGivesNoValues) {
  const TempFolder folder;
  const std::string path = folder / "Tavrin.ini";
  // The open that creates the file still gives no value; only the second open, below, reads the
  // defaults it wrote.
  EXPECT_FALSE(OpenSettings(path).has_value());
  const std::vector<std::string> expected = {"[Pos]", "Width=200", "Down=0", "Right=0", "[Path]", "Empath="};
  EXPECT_EQ(ContentLines(path), expected) << ReadBytes(path);
  ExpectSettings(OpenSettings(path), 200, 0, 0, "");
}

TEST(SettingsFile, PresentEmptyFileGivesAllDefaultsAndIsNotWritten) {
  const TempFolder folder;
  const std::string path = folder / "Tavrin.ini";
  // A file that is present but empty is no first run: the defaults come back as values, and the
  // file stays at zero bytes.
  ASSERT_TRUE(WriteBytes(path, ""));
  ExpectSettings(OpenSettings(path), 200, 0, 0, "");
  EXPECT_EQ(ReadBytes(path), "");
}

TEST(SettingsFile, ReadsEachKeyOrItsOwnDefault) {
  struct Row {
    const char* behaviour;
    std::string content;
    std::int32_t width, down, right;
    std::string editorPath;
  };
  // "$12C" and "0x14" show that both hex prefixes are read, giving 300 and 20. "12px" and "3.5"
  // are rejected, so Width and Down keep 200 and 0 while Right=7 in the same file still reads. The
  // garbage row's explicit length keeps the bytes after its embedded NUL. In the Shift-JIS path,
  // the second bytes are 0x5C, the byte of "\", and must come back unchanged.
  const Row rows[] = {
      {"Width alone", "[Pos]\r\nWidth=300\r\n", 300, 0, 0, ""},
      {"all four", "[Pos]\r\nWidth=$12C\r\nDown=-5\r\nRight=0x14\r\n[Path]\r\nEmpath=D:\\My Tools\\ed.exe\r\n", 300, -5,
       20, "D:\\My Tools\\ed.exe"},
      {"rejected integers fall back one by one", "[Pos]\nWidth=12px\nDown=3.5\nRight=7\n", 200, 0, 7, ""},
      {"keys in the wrong section", "[Path]\r\nWidth=300\r\n[Pos]\r\nEmpath=x\r\n", 200, 0, 0, ""},
      {"Shift-JIS editor path", "[Path]\r\nEmpath=C:\\\x83\x5C\\\x95\x5C.exe\r\n", 200, 0, 0,
       "C:\\\x83\x5C\\\x95\x5C.exe"},
      {"garbage", std::string("\xFF\xFE\x00[Pos\r\n==\r\n]]]\x83\r\nWidth\r\n\x1A", 25), 200, 0, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const TempFolder folder;
    const std::string path = folder / "Tavrin.ini";
    ASSERT_TRUE(WriteBytes(path, row.content));
    ExpectSettings(OpenSettings(path), row.width, row.down, row.right, row.editorPath);
    // Compares the file's bytes to what the row wrote, so reading must never rewrite or normalize
    // the file.
    EXPECT_EQ(ReadBytes(path), row.content) << "reading wrote to the file";
  }
}

TEST(SettingsFile, LongEditorPathIsCutTo2047Bytes) {
  const TempFolder folder;
  const std::string path = folder / "Tavrin.ini";
  std::string value;
  // The value cycles a to z, so a cut at any length is visible; only the first 2047 bytes are
  // expected back. The Width of 3000 nines is out of the int32 range and falls back to 200.
  for (int i = 0; value.size() < 3000; ++i) value += static_cast<char>('a' + i % 26);
  ASSERT_TRUE(WriteBytes(path, "[Pos]\r\nWidth=" + std::string(3000, '9') + "\r\n[Path]\r\nEmpath=" + value + "\r\n"));
  const auto settings = OpenSettings(path);
  ExpectSettings(settings, 200, 0, 0, value.substr(0, 2047));
}

TEST(SettingsFile, FileThatCannotBeCreatedGivesTheInOutError) {
  const TempFolder folder;
  struct Row {
    const char* behaviour;
    std::string path;
    std::uint32_t code;
    const char* message;
  };
  // A folder under the file's name makes the file impossible to create. Code 5 is the system's
  // access-denied error, and 3, for the missing folder, is path-not-found.
  ASSERT_TRUE(CreateDirectoryA((folder / "Tavrin.ini").c_str(), nullptr));
  const Row rows[] = {
      {"folder named like the file", folder / "Tavrin.ini", 5, "ファイルへのアクセスが拒否されました"},
      {"missing folder", folder / "missing\\Tavrin.ini", 3, "不正なファイル名です"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    // OpenSettings has to throw here rather than give an empty result; if it returns, ADD_FAILURE
    // records it and the loop moves on to the next row.
    try {
      OpenSettings(row.path);
      ADD_FAILURE() << "no error";
    } catch (const tavrin::EInOutError& error) {
      EXPECT_EQ(error.Code(), row.code);
      EXPECT_STREQ(error.what(), row.message);
    }
  }
}

TEST(SettingsFile, FailedWriteNamesTheFileAndLeavesItAlone) {
  const TempFolder folder;
  // 設定: a Shift-JIS folder name, shown in the message as UTF-8.
  const std::string subfolder = folder / "\x90\xDD\x92\xE8";
  ASSERT_TRUE(CreateDirectoryA(subfolder.c_str(), nullptr));
  const std::string path = subfolder + "\\Tavrin.ini";
  const std::string content = "[Path]\r\nEmpath=C:\\ed.exe\r\n";
  ASSERT_TRUE(WriteBytes(path, content));
  {
    // While the lock lasts, reading falls back to all defaults instead of throwing. Writing throws
    // EIniFileException, whose message gives the path in UTF-8.
    const tavrin::UniqueFile lock = LockFile(path);
    ASSERT_TRUE(lock.Valid());
    // A file that cannot be read gives all defaults.
    ExpectSettings(OpenSettings(path), 200, 0, 0, "");
    try {
      SaveEmptyEditorPath(path);
      ADD_FAILURE() << "no error";
    } catch (const tavrin::EIniFileException& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("\\設定\\Tavrin.ini に書き込めません"), std::string::npos) << message;
    }
  }
  // After the failed write, the file holds exactly the bytes written before the lock.
  EXPECT_EQ(ReadBytes(path), content);
  // Once the file is free again the same write works.
  SaveEmptyEditorPath(path);
  ExpectSettings(OpenSettings(path), 200, 0, 0, "");
}

TEST(SettingsFile, SaveEmptyEditorPathReplacesTheValueAndKeepsTheRest) {
  const TempFolder folder;
  const std::string path = folder / "Tavrin.ini";
  // Width and Down survive unchanged. No Right key is added, so the save touches only the editor
  // path's key.
  ASSERT_TRUE(WriteBytes(path, "[Pos]\r\nWidth=300\r\nDown=-5\r\n[Path]\r\nEmpath=C:\\ed.exe\r\n"));
  SaveEmptyEditorPath(path);
  const std::vector<std::string> expected = {"[Pos]", "Width=300", "Down=-5", "[Path]", "Empath="};
  EXPECT_EQ(ContentLines(path), expected) << ReadBytes(path);
}

TEST(SettingsFile, SaveEmptyEditorPathAddsTheKeyOrRecreatesAVanishedFile) {
  const TempFolder folder;
  const std::string path = folder / "Tavrin.ini";
  // The file has no Path section, so the save appends the section and its key after the existing
  // ones.
  ASSERT_TRUE(WriteBytes(path, "[Pos]\r\nWidth=300\r\n"));
  SaveEmptyEditorPath(path);
  EXPECT_EQ(ContentLines(path), (std::vector<std::string>{"[Pos]", "Width=300", "[Path]", "Empath="}));

  ASSERT_TRUE(DeleteFileA(path.c_str()));
  // After the file is deleted, the save recreates it with only the Path section, without the Pos
  // defaults of a first run.
  SaveEmptyEditorPath(path);
  EXPECT_EQ(ContentLines(path), (std::vector<std::string>{"[Path]", "Empath="})) << ReadBytes(path);
}

// The section View is read when the file has it and never written: a missing key or
// section, or a value that is not a number, leaves the preview, finding and the
// memory of use on.
TEST(SettingsFile, PreviewFindAndLearnAreOnUnlessTheViewSectionSaysSo) {
  // find and learn default to true, so each row lists only the flags that differ from on.
  struct Row {
    const char* behaviour;
    std::string content;
    bool preview;
    bool find = true;
    bool learn = true;
  };
  // Only a numeric 0 under View turns a flag off. "off" and "no" are not numbers and leave it on,
  // and the same keys in Pos or List are ignored.
  const Row rows[] = {
      {"no View section", "[Pos]\r\nWidth=300\r\n", true},
      {"Preview=0", "[Pos]\r\nWidth=300\r\n[View]\r\nPreview=0\r\n", false},
      {"Preview=1", "[View]\r\nPreview=1\r\n", true},
      {"View without the key", "[View]\r\nTheme=dark\r\n", true},
      {"a value that is not a number", "[View]\r\nPreview=off\r\n", true},
      {"the key in another section", "[Pos]\r\nPreview=0\r\n", true},
      {"Find=0", "[View]\r\nFind=0\r\n", true, false},
      {"Find=0 and Preview=0", "[View]\r\nPreview=0\r\nFind=0\r\n", false, false},
      {"Find in another section", "[List]\r\nFind=0\r\n", true, true},
      {"Learn=0", "[View]\r\nLearn=0\r\n", true, true, false},
      {"Learn=1", "[View]\r\nLearn=1\r\n", true, true, true},
      {"Learn=no", "[View]\r\nLearn=no\r\n", true, true, true},
      {"Learn in another section", "[Pos]\r\nLearn=0\r\n", true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const TempFolder folder;
    const std::string path = folder / "Tavrin.ini";
    ASSERT_TRUE(WriteBytes(path, row.content));
    const auto settings = OpenSettings(path);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->Preview, row.preview);
    EXPECT_EQ(settings->Find, row.find);
    EXPECT_EQ(settings->Learn, row.learn);
    EXPECT_EQ(ReadBytes(path), row.content) << "reading wrote to the file";
  }

  // A file made by the first run has no View section and reads as on.
  const TempFolder folder;
  const std::string path = folder / "Tavrin.ini";
  // Each OpenSettings call below reopens the file that this first call created.
  ASSERT_FALSE(OpenSettings(path).has_value());
  EXPECT_EQ(ReadBytes(path).find("View"), std::string::npos);
  EXPECT_TRUE(OpenSettings(path)->Preview);
  EXPECT_TRUE(OpenSettings(path)->Find);
  EXPECT_TRUE(OpenSettings(path)->Learn);
}

// A settings file saved as UTF-16 with its mark is read as Unicode, so an editor path
// may hold characters that the code page lacks; the close-time write keeps it UTF-16.
TEST(SettingsFile, AFileInUtf16IsReadAsUnicodeAndStaysUtf16) {
  const TempFolder folder;
  const std::u16string path = tavrin::testing::Utf16(folder / "Tavrin.ini");
  const std::u16string text = u"[Pos]\r\nWidth=300\r\n[Path]\r\nEmpath=C:\\편집기 𠮷\\ee.exe\r\n";
  // Builds UTF-16LE by hand: the FF FE mark, then each unit low byte first. 𠮷 is a surrogate pair,
  // so both of its units are written.
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  ASSERT_TRUE(WriteBytes(folder / "Tavrin.ini", bytes));

  const std::optional<tavrin::Settings> settings = tavrin::OpenSettings(path);
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->Width, 300);
  EXPECT_EQ(settings->EditorPath, u"C:\\편집기 𠮷\\ee.exe");

  // The save must keep the file UTF-16: the mark is still first, the path reads back empty, and
  // Width is still 300.
  tavrin::SaveEmptyEditorPath(path);
  EXPECT_EQ(ReadBytes(folder / "Tavrin.ini").substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(tavrin::OpenSettings(path)->EditorPath, u"");
  EXPECT_EQ(tavrin::OpenSettings(path)->Width, 300);
}
