// Lists saved in UTF-8 or UTF-16 seen from outside: their names in the drop-down as
// their own characters, the completion counted in characters, and Enter inserting
// exactly the list's text into a Unicode editor. A code-page list inserts its bytes
// as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/utf16_bytes.h"
#include "driver.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

// The same four lines in every encoding (UTF-8 in this source file).
constexpr std::string_view kListUtf8 =
    "sig=Best regards\r\n"
    "よろ=よろしくお願いします\r\n"
    "①=丸1 ①\r\n"
    "emoji=😀 𠮷野家 한국어\r\n";

std::string Utf16Bytes(std::string_view utf8, bool bigEndian) {
  const std::wstring wide = WideFromUtf8(utf8);
  return testing::Utf16Bytes(std::u16string(wide.begin(), wide.end()), bigEndian);
}

struct Encoding {
  const char* name;
  std::string bytes;
};

std::vector<Encoding> Encodings() {
  return {
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + std::string(kListUtf8)},
      {"UTF-8 without one", std::string(kListUtf8)},
      {"UTF-16 little-endian", Utf16Bytes(kListUtf8, false)},
      {"UTF-16 big-endian", Utf16Bytes(kListUtf8, true)},
  };
}

// Starts a Unicode stand-in editor that records what arrives as UTF-8, then the
// picker on the folder's list.
class UnicodeRun {
 public:
  explicit UnicodeRun(const ProgramFolder& folder)
      : record_(folder.Path("inserted.txt")),
        editor_(StandInEditorExe(), "--unicode utf8 --record \"" + record_ + "\""),
        editorShown_(WaitForTopLevel(editor_.Id(), L"EmEditorMainFrame3", true) != nullptr),
        tavrin_(folder.ProgramPath(), ""),
        picker_(tavrin_.Id()) {}

  bool Ready() const { return editorShown_ && picker_.Found(); }
  const Picker& picker() const { return picker_; }
  const Process& tavrin() const { return tavrin_; }

 private:
  std::string record_;
  Process editor_;
  bool editorShown_;
  Process tavrin_;
  Picker picker_;
};

TEST(UnicodeList, NamesCompleteAndInsertAsTheListHoldsThem) {
  struct Typing {
    const char* name;
    std::wstring keys;
    WideFieldState completed;
    std::string inserted;  // UTF-8
  };
  const Typing typings[] = {
      {"a letter", L"s", {L"sig", 1, 3}, "Best regards"},
      {"a kana", L"よ", {L"よろ", 1, 2}, "よろしくお願いします"},
      {"three letters to a name with emoji and Hangul", L"emo", {L"emoji", 3, 5}, "😀 𠮷野家 한국어"},
  };
  const std::vector<std::wstring> names = {L"sig", L"よろ", L"①", L"emoji"};
  for (const Encoding& encoding : Encodings()) {
    SCOPED_TRACE(encoding.name);
    for (const Typing& typing : typings) {
      SCOPED_TRACE(typing.name);
      const ProgramFolder folder;
      folder.Write("tavrin.dat", encoding.bytes);
      const UnicodeRun run(folder);
      ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
      EXPECT_EQ(run.picker().WideEntries(), names);

      run.picker().TypeUnicode(typing.keys);
      EXPECT_EQ(Eventually([&] { return run.picker().WideField(); }, typing.completed), typing.completed);
      run.picker().Press(VK_RETURN);
      EXPECT_EQ(run.tavrin().WaitForExit(), 0u);
      EXPECT_EQ(Eventually([&] { return folder.Read("inserted.txt"); }, std::optional<std::string>(typing.inserted)),
                typing.inserted);
    }
  }
}

// A long UTF-8 list is converted once the window shows. Keys typed as soon as it
// shows wait for the names and then complete over all of them, the last included,
// and Enter inserts that name's text.
TEST(UnicodeList, KeysTypedWhileALongListConvertsCompleteOverAllOfIt) {
  std::string list;
  for (int i = 0; i < 300000; ++i) list += "項目" + std::to_string(i) + "=テキスト\r\n";
  list += "zebra=最後の行 😀\r\n";
  const ProgramFolder folder;
  folder.Write("tavrin.dat", list);
  const UnicodeRun run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().TypeUnicode(L"ze");
  const WideFieldState completed{L"zebra", 2, 5};
  EXPECT_EQ(Eventually([&] { return run.picker().WideField(); }, completed, 6 * kDeadlineMs), completed);
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.tavrin().WaitForExit(), 0u);
  const std::string inserted = "最後の行 😀";
  EXPECT_EQ(Eventually([&] { return folder.Read("inserted.txt"); }, std::optional<std::string>(inserted)), inserted);
}

// The preview tip shows a Unicode list's text whole, surrogate pairs and all.
TEST(UnicodeList, PreviewShowsTheTextAsTheListHoldsIt) {
  for (const Encoding& encoding : Encodings()) {
    SCOPED_TRACE(encoding.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", encoding.bytes);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    picker.TypeUnicode(L"e");
    const std::optional<std::wstring> emoji = L"😀 𠮷野家 한국어";
    EXPECT_EQ(WaitForTip(tavrin.Id(), emoji), emoji);
    picker.TypeUnicode(L"x");
    EXPECT_EQ(WaitForTip(tavrin.Id(), std::nullopt), std::nullopt) << "a name not in the list";
  }
}

// What a list's bytes show in the drop-down when they are not all they seem.
TEST(UnicodeList, DecidedOnceAtLoad) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<std::wstring> entries;
  };
  const Row rows[] = {
      {"UTF-8 with a mark and an invalid byte: U+FFFD in its place",
       "\xEF\xBB\xBF"
       "a\xFF"
       "b=x\r\nsig=y\r\n",
       {L"a\uFFFDb", L"sig"}},
      {"no mark and an invalid byte: the code page, as before", "\x95\x5C=x\r\nsig=\xFF\r\n", {L"表", L"sig"}},
      {"code-page bytes that are also UTF-8 (half-width te and su): UTF-8", "\xC3\xBD=x\r\n", {L"ý"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", row.bytes);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    EXPECT_EQ(picker.WideEntries(), row.entries);
  }
}

// With a code-page list, a character that the code page cannot hold never matches a
// name and is never rewritten: é does not complete to "exit", and Backspace after
// "😀ék" removes only the k.
TEST(UnicodeList, CharactersACodePageListCannotHoldStayAsTyped) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", "exit=bye\r\nsig=Best regards\r\n");
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.TypeUnicode(L"é");
  const WideFieldState typed{L"é", 1, 1};
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, typed), typed);
  picker.Press(VK_BACK);
  picker.TypeUnicode(L"😀ék");
  const WideFieldState all{L"😀ék", 3, 3};
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, all), all);
  picker.Press(VK_BACK);
  const WideFieldState removed{L"😀é", 2, 2};
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, removed), removed);
  picker.Press(VK_RETURN);
  picker.Settle();
  EXPECT_TRUE(tavrin.Running()) << "a name the list cannot hold found a snippet";
}

// A Shift-JIS list sends its bytes to an editor of the code page, unchanged.
TEST(UnicodeList, ShiftJisListInsertsItsBytesAsBefore) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", "\x82\xe6\x82\xeb=\x82\xe6\x82\xeb\x82\xb5\x82\xad \x95\x5C\r\n");
  const std::string record = folder.Path("inserted.txt");
  const Process editor(StandInEditorExe(), "--record \"" + record + "\"");
  ASSERT_TRUE(WaitForTopLevel(editor.Id(), L"EmEditorMainFrame3", true)) << "no editor window";
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.TypeUnicode(L"よ");
  const WideFieldState completed{L"よろ", 1, 2};
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, completed), completed);
  picker.Press(VK_RETURN);
  EXPECT_EQ(tavrin.WaitForExit(), 0u);
  const std::string bytes = "\x82\xe6\x82\xeb\x82\xb5\x82\xad \x95\x5C";
  EXPECT_EQ(Eventually([&] { return folder.Read("inserted.txt"); }, std::optional<std::string>(bytes)), bytes);
}

}  // namespace
}  // namespace tavrin::e2e
