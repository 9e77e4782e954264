/*
 * Tests loading the snippet list file. Each test writes raw bytes into a temporary folder or
 * memory, loads them, then checks the stored lines, the name lookup that Enter uses and the errors
 * thrown. A code-page file is held as char lines. UTF-8 and UTF-16 files are held as char16_t
 * lines, and KindOf tells which kind a list holds. A lookup goes from LineNamed, which takes a
 * UTF-16 name, to TextAt, whose Value holds either a std::string or a std::u16string.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/ansi_paths_win32.h"
#include "../support/temp_folder_win32.h"
#include "../support/test_list_system.h"
#include "../support/utf16_bytes.h"
#include "common/text_convert_win32.h"
#include "common/unique_handle_win32.h"
#include "files/file_errors.h"
#include "files/file_system_win32.h"
#include "files/snippet_file_win32.h"

using tavrin::testing::ReadBytes;
using tavrin::testing::TempFolder;
using tavrin::testing::WriteBytes;
using Lines = std::vector<std::string_view>;

namespace {

using tavrin::testing::KindOf;
using tavrin::testing::NameViews;
using tavrin::testing::Utf16Bytes;

// The list file by a code-page path, through the program's UTF-16 one.
tavrin::SnippetList LoadSnippetList(const std::string& path) {
  return tavrin::LoadSnippetList(tavrin::testing::Utf16(path));
}
bool FileIsPresent(const std::string& path) { return tavrin::FileIsPresent(tavrin::testing::Utf16(path)); }
void CreateEmptyListFile(const std::string& path) { tavrin::CreateEmptyListFile(tavrin::testing::Utf16(path)); }

// What Enter inserts for a name typed in the code page.
std::string LookUp(const tavrin::SnippetList& list, std::string_view name) {
  // std::get throws if the list holds UTF-16 text, so this helper suits code-page lists only. A
  // name that matches no line gives "", as the case rows below expect.
  return std::get<std::string>(list.TextAt(list.LineNamed(tavrin::AnsiToUtf16(name))).Value);
}

const Lines& LinesOf(const tavrin::SnippetList& list) { return KindOf<char>(list)->Lines(); }

// The message of the EFOpenError that loading path raises, or "" when none.
std::string LoadError(const std::string& path) {
  // Only EFOpenError is caught here; any other exception leaves the helper and fails the calling
  // test.
  try {
    LoadSnippetList(path);
  } catch (const tavrin::EFOpenError& error) {
    return error.what();
  }
  return "";
}

}  // namespace

TEST(SnippetFile, LoadsEveryLineWhateverItsLineEnd) {
  const TempFolder folder;
  const std::string path = folder / "mail.dat";
  // The input mixes CRLF, LF and a lone CR. "\n\r" counts as two line ends and gives the empty
  // line before "mail=". "Sig" finds "sig" before "SIG", so the earlier of two names that differ
  // only in case wins. Only the first '=' splits: "a=b=c" gives "b=c".
  ASSERT_TRUE(WriteBytes(path, "sig=Best regards\r\na=b=c\n=x\rnote\r\n\r\nSIG=B\n\rmail=\r\n"));
  const tavrin::SnippetList list = LoadSnippetList(path);
  EXPECT_EQ(LinesOf(list), (Lines{"sig=Best regards", "a=b=c", "=x", "note", "", "SIG=B", "", "mail="}));
  EXPECT_EQ(LookUp(list, "Sig"), "Best regards");
  EXPECT_EQ(LookUp(list, "a"), "b=c");
  EXPECT_EQ(LookUp(list, ""), "x");
  EXPECT_EQ(LookUp(list, "note"), "");
}

TEST(SnippetFile, EmptyFileGivesAnEmptyList) {
  const TempFolder folder;
  const std::string path = folder / "tavrin.dat";
  ASSERT_FALSE(FileIsPresent(path));
  // The created file holds zero bytes, and it loads as a list with no lines.
  CreateEmptyListFile(path);
  EXPECT_TRUE(FileIsPresent(path));
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(LoadSnippetList(path).Count(), 0u);
}

TEST(SnippetFile, FileThatCannotBeOpenedGivesTheOpenError) {
  const TempFolder folder;
  const std::string path = folder / "mail.dat";
  ASSERT_TRUE(WriteBytes(path, "sig=x\r\n"));
  // The message gives the path converted from the code page to UTF-8.
  const std::string expected = "ファイル " + tavrin::AnsiToUtf8(path) + " は開けません";
  {
    // Another program writing the file keeps it from being read.
    const tavrin::UniqueFile writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer.Valid());
    EXPECT_EQ(LoadError(path), expected);
  }
  // Once the writer is gone the file loads, and the load leaves it closed.
  EXPECT_EQ(LoadError(path), "");
  // DeleteFileA would fail on a handle still open, so its success shows that the load closed the
  // file.
  ASSERT_TRUE(DeleteFileA(path.c_str()));
  EXPECT_EQ(LoadError(path), expected) << "vanished after the presence test";
}

TEST(SnippetFile, FileOf2GiBOrMoreIsRefused) {
  const TempFolder folder;
  const std::string path = folder / "huge.dat";
  {
    // Sparse: the size is set, no data is written.
    const tavrin::UniqueFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file.Valid());
    // With the high part at 0, the low part 0x80000000 sets the size to exactly 2^31 bytes, the
    // smallest size that is refused.
    LONG high = 0;
    ASSERT_NE(SetFilePointer(file.Get(), LONG(0x80000000u), &high, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    ASSERT_TRUE(SetEndOfFile(file.Get()));
  }
  EXPECT_EQ(LoadError(path), "ファイル " + tavrin::AnsiToUtf8(path) + " は開けません");
  EXPECT_TRUE(DeleteFileA(path.c_str())) << "the refused file was left open";
}

TEST(SnippetFile, ShiftJisFileAndFolderNames) {
  const TempFolder folder;
  // ソ (83 5C) and 表 (95 5C) end in the byte of "\"; 型 (8C 5E) in that of "^".
  const std::string subfolder = folder / "\x83\x5C\x95\x5C";
  ASSERT_TRUE(CreateDirectoryA(subfolder.c_str(), nullptr));
  // The file name is also in Shift-JIS, with its own second byte 0x5E.
  const std::string path = subfolder + "\\\x92\xE8\x8C\x5E\x95\xB6.dat";
  ASSERT_FALSE(FileIsPresent(path));
  CreateEmptyListFile(path);
  ASSERT_TRUE(FileIsPresent(path));
  // 署名=… and a name ending in ソ, whose second byte must not end the name early.
  ASSERT_TRUE(WriteBytes(path, "\x8F\x90\x96\xBC=Best regards\r\n\x83\x5C=so\r\n"));
  const tavrin::SnippetList list = LoadSnippetList(path);
  // The name splits at '=', not at a 0x5C second byte, which a byte-wise search for "\" would
  // mistake for a separator.
  EXPECT_EQ(NameViews(*KindOf<char>(list)), (Lines{"\x8F\x90\x96\xBC", "\x83\x5C"}));
  EXPECT_EQ(LookUp(list, "\x8F\x90\x96\xBC"), "Best regards");
  EXPECT_EQ(LookUp(list, "\x83\x5C"), "so");
  const std::string message = LoadError(subfolder + "\\missing.dat");
  EXPECT_NE(message.find("\\ソ表\\missing.dat は開けません"), std::string::npos) << message;
}

TEST(SnippetFile, LargeFilesLoadWhole) {
  const TempFolder folder;
  // One line of 10 MiB plus five bytes, with no line end, must load as a single line.
  const std::string longLine = "long=" + std::string(10 * 1024 * 1024, 'x');
  ASSERT_TRUE(WriteBytes(folder / "long.dat", longLine));
  const tavrin::SnippetList single = LoadSnippetList(folder / "long.dat");
  ASSERT_EQ(single.Count(), 1u);
  EXPECT_EQ(LinesOf(single)[0], longLine);

  std::string many;
  // The last name is looked up in upper case, so the case-folding search runs across all 1,000,000
  // lines.
  for (int i = 0; i < 1000000; ++i) many += "name" + std::to_string(i) + "=text " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(WriteBytes(folder / "many.dat", many));
  const auto start = std::chrono::steady_clock::now();
  const tavrin::SnippetList list = LoadSnippetList(folder / "many.dat");
  const auto loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("1,000,000 lines (%zu bytes) loaded in %.0f ms\n", many.size(), loadMs);
  ASSERT_EQ(list.Count(), 1000000u);
  EXPECT_EQ(LinesOf(list).back(), "name999999=text 999999");
  EXPECT_EQ(LookUp(list, "NAME999999"), "text 999999");
  // Generous: only a load that grows worse than linearly gets near this.
  EXPECT_LT(loadMs, 10000.0);
}

TEST(SnippetFile, FolderNamedLikeTheListIsNoFileAndCannotBeCreated) {
  const TempFolder folder;
  const std::string path = folder / "mail.dat";
  // A folder under the list's name counts as not present, the same as a missing file.
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  EXPECT_FALSE(FileIsPresent(path));
  EXPECT_FALSE(FileIsPresent(folder / "nothing.dat"));
  try {
    // Creating over a folder gives code 5, access denied; below, a missing parent folder gives
    // code 3, path not found.
    CreateEmptyListFile(path);
    ADD_FAILURE() << "no error";
  } catch (const tavrin::EInOutError& error) {
    EXPECT_EQ(error.Code(), 5u);
    EXPECT_STREQ(error.what(), "ファイルへのアクセスが拒否されました");
  }
  try {
    CreateEmptyListFile(folder / "lists\\mail.dat");
    ADD_FAILURE() << "no error";
  } catch (const tavrin::EInOutError& error) {
    EXPECT_EQ(error.Code(), 3u);
  }
}

// Names compare as Wine's code page 932 folds them: ASCII, Cyrillic and full-width
// Latin letters fold; full-width and half-width forms stay apart.
TEST(SnippetFile, NamesCompareIgnoringLetterCase) {
  struct Row {
    const char* behaviour;
    std::string_view a, b;
    bool equal;
  };
  const Row rows[] = {
      {"ASCII letters", "sig", "SIG", true},
      {"full-width ABC and abc", "\x82\x60\x82\x61\x82\x62", "\x82\x81\x82\x82\x82\x83", true},
      {"Cyrillic a and A", "\x84\x70", "\x84\x40", true},
      {"Roman numeral one under its NEC and IBM codes", "\x87\x54", "\xFA\x4A", true},
      {"full-width A and a", "\x82\x60", "a", false},
      {"different letters", "sig", "sag", false},
      {"a blank more", "sig ", "sig", false},
      {"two empty names", "", "", true},
      {"empty and not", "", "a", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    // ReadSnippetList parses bytes in memory, so no file is needed. For an empty name the line is
    // "=found".
    const tavrin::SnippetList list =
        tavrin::ReadSnippetList(std::string(row.a) + "=found\r\n", tavrin::DesktopListSystem());
    EXPECT_EQ(LookUp(list, row.b), row.equal ? "found" : "");
  }
}

namespace {

std::u16string Utf16(std::string_view utf8) {
  // On Windows wchar_t holds UTF-16 units, so AsUtf16 views the same units as char16_t.
  const std::wstring wide = tavrin::Utf8ToWide(utf8);
  return std::u16string(tavrin::AsUtf16(wide));
}

}  // namespace

// The list that a new user saves from an editor that writes UTF-8 or UTF-16: the
// names and texts come out as the file holds them, and Enter's lookup ignores letter
// case.
TEST(SnippetFile, ListsInUtf8AndUtf16LoadAsTheirOwnCharacters) {
  // Includes characters outside the code page: Korean, an emoji and a surrogate pair, so the list
  // must keep its own Unicode.
  const std::string utf8 = "sig=Best regards\r\nよろ=よろしくお願いします\r\n①=丸1 ①\r\nemoji=😀 𠮷野家 한국어\r\n";
  const std::u16string utf16 = Utf16(utf8);
  struct Row {
    const char* form;
    std::string bytes;
  } const rows[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-8 without one", utf8},
      {"UTF-16 little-endian", Utf16Bytes(utf16, false)},
      {"UTF-16 big-endian", Utf16Bytes(utf16, true)},
  };
  const TempFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    ASSERT_TRUE(WriteBytes(folder / "mail.dat", row.bytes));
    const tavrin::SnippetList list = LoadSnippetList(folder / "mail.dat");
    // Every one of the four encodings, with a mark or without, must give a char16_t list.
    ASSERT_TRUE(KindOf<char16_t>(list));
    EXPECT_EQ(NameViews(*KindOf<char16_t>(list)),
              (std::vector<std::u16string_view>{u"sig", Utf16("よろ"), Utf16("①"), u"emoji"}));
    const auto lookUp = [&list](std::string_view name) {
      return std::get<std::u16string>(list.TextAt(list.LineNamed(Utf16(name))).Value);
    };
    EXPECT_EQ(lookUp("SIG"), u"Best regards");
    EXPECT_EQ(lookUp("よろ"), Utf16("よろしくお願いします"));
    EXPECT_EQ(lookUp("Emoji"), Utf16("😀 𠮷野家 한국어"));
    // A prefix of a name finds nothing; the whole name must match.
    EXPECT_EQ(lookUp("emoj"), u"");
  }
}

TEST(SnippetFile, UnicodeNamesCompareIgnoringLetterCase) {
  struct Row {
    const char* behaviour;
    std::string_view a, b;
    bool equal;
  } const rows[] = {
      {"ASCII letters", "sig", "SIG", true},
      {"accented Latin", "école", "ÉCOLE", true},
      {"Greek", "ωμέγα", "ΩΜΈΓΑ", true},
      {"full-width letters", "ｓｉｇ", "ＳＩＧ", true},
      {"full-width and ASCII differ", "ｓｉｇ", "sig", false},
      {"hiragana and katakana differ", "よろ", "ヨロ", false},
      {"emoji and CJK Extension B as they are", "😀𠮷", "😀𠮷", true},
      {"another emoji", "😀", "😁", false},
      {"two empty names", "", "", true},
      {"empty and not", "", "a", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const tavrin::SnippetList list =
        tavrin::ReadSnippetList(Utf16Bytes(Utf16(row.a) + u"=found\r\n", false), tavrin::DesktopListSystem());
    EXPECT_EQ(std::get<std::u16string>(list.TextAt(list.LineNamed(Utf16(row.b))).Value), row.equal ? u"found" : u"");
  }
}
