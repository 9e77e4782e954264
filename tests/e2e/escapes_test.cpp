// Escapes seen from outside, with the stand-in editor's view a real multi-line edit
// control: with [List] Escapes=1 a snippet's "\n" arrives as CR LF and the view holds
// the lines, and "\|" leaves the caret there (read back from the view); without the
// switch the same line arrives byte for byte. A Shift-JIS list and a UTF-8 list alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/text_convert_win32.h"
#include "driver.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
constexpr UINT kReadTimeoutMs = 2000;
constexpr char kEscapesOn[] = "[List]\r\nEscapes=1\r\n";

// 表 (95 5C) and ソ (83 5C) end in the byte of a backslash.
const std::string kShiftJisList =
    "close=Best regards,\\nJo\r\n"
    "tag=<b>\\|</b>\r\n"
    "sj=\x95\x5C\\n\\|\x83\x5C\\t!\r\n"
    "path=C:\\new\\table\r\n";
// 😀 and 𠮷 are surrogate pairs in UTF-16.
constexpr std::string_view kUtf8List =
    "pair=😀\\n\\|𠮷\r\n"
    "jp=よろしく\\nお願いします\r\n";

// The stand-in editor with the view's text "(sel)" and "sel" selected.
class EditorRun {
 public:
  EditorRun(const ProgramFolder& folder, bool unicode, bool muteGetSel = false)
      : process_(StandInEditorExe(), std::string(unicode ? "--unicode utf8 " : "") +
                                         (muteGetSel ? "--mute-getsel 1 " : "") + "--text \"(sel)\" --record \"" +
                                         folder.Path("inserted.txt") + "\"") {
    main_ = WaitForTopLevel(process_.Id(), L"EmEditorMainFrame3", true);
    view_ = main_ ? FindWindowExW(main_, nullptr, L"EmEditorView", nullptr) : nullptr;
    Send(EM_SETSEL, 1, 4);
  }

  bool Found() const { return view_ != nullptr; }
  HWND Main() const { return main_; }
  std::wstring Text() const { return SentWindowText(view_); }
  int LineCount() const { return static_cast<int>(Send(EM_GETLINECOUNT, 0, 0)); }
  // Types a "#" where the caret is, as a user would: this shows the caret also in a
  // view that does not tell its selection.
  void MarkCaret() const { Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"#")); }

 private:
  DWORD_PTR Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(view_, message, wParam, lParam, SMTO_ABORTIFHUNG, kReadTimeoutMs, &result);
    return result;
  }

  Process process_;
  HWND main_ = nullptr;
  HWND view_ = nullptr;
};

struct Insertion {
  const char* behaviour;
  const char* typed;
  std::string arrived;      // the record: Shift-JIS bytes, or UTF-8 from a Unicode editor
  std::string beforeCaret;  // of arrived: the part before the caret
};

// Types the name, presses Enter and checks the editor: what arrived, the view's text
// with its lines, and the caret.
void ExpectInsertion(const ProgramFolder& folder, bool unicode, const Insertion& row, bool muteGetSel = false) {
  const EditorRun editor(folder, unicode, muteGetSel);
  ASSERT_TRUE(editor.Found()) << "no editor window";
  ASSERT_TRUE(BringToFront(editor.Main()));
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.Type(row.typed);
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string(row.typed)), row.typed);
  picker.Press(VK_RETURN);
  ASSERT_EQ(tavrin.WaitForExit(), kEndedWithZero);

  const auto wide = [&](const std::string& text) { return unicode ? WideFromUtf8(text) : AnsiToWide(text); };
  EXPECT_EQ(folder.Read("inserted.txt"), row.arrived) << "every part arrives once, in order";
  const std::wstring text = wide(row.arrived);
  EXPECT_EQ(editor.Text(), L"(" + text + L")");
  std::size_t breaks = 0;
  for (std::size_t pos = 0; (pos = text.find(L"\r\n", pos)) != std::wstring::npos; pos += 2) ++breaks;
  EXPECT_EQ(editor.LineCount(), static_cast<int>(breaks + 1)) << "the view holds the lines";
  const std::wstring beforeCaret = wide(row.beforeCaret);
  editor.MarkCaret();
  EXPECT_EQ(editor.Text(), L"(" + beforeCaret + L"#" + text.substr(beforeCaret.size()) + L")") << "the caret's place";
}

TEST(Escapes, WhenSwitchedOnLineBreaksArriveAsCrLfAndTheCaretEndsAtTheMarker) {
  const Insertion shiftJis[] = {
      {"lines, the caret after them", "close", "Best regards,\r\nJo", "Best regards,\r\nJo"},
      {"the caret between two parts", "tag", "<b></b>", "<b>"},
      {"Shift-JIS trail bytes beside escapes", "sj", "\x95\x5C\r\n\x83\x5C\t!", "\x95\x5C\r\n"},
  };
  for (const Insertion& row : shiftJis) {
    SCOPED_TRACE(std::string("Shift-JIS list: ") + row.behaviour);
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kEscapesOn);
    folder.Write("tavrin.dat", kShiftJisList);
    ExpectInsertion(folder, false, row);
  }
  const Insertion utf8[] = {
      {"surrogate pairs beside escapes", "pair", "😀\r\n𠮷", "😀\r\n"},
      {"Japanese lines", "jp", "よろしく\r\nお願いします", "よろしく\r\nお願いします"},
  };
  for (const Insertion& row : utf8) {
    SCOPED_TRACE(std::string("UTF-8 list: ") + row.behaviour);
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kEscapesOn);
    folder.Write("tavrin.dat", std::string(kUtf8List));
    ExpectInsertion(folder, true, row);
  }
}

// Lists kept from before hold backslashes that mean themselves.
TEST(Escapes, WithoutTheSwitchALineArrivesByteForByte) {
  const char* const settings[] = {nullptr, "[List]\r\nEscapes=0\r\n", "[List]\r\nEscapes=yes\r\n"};
  const Insertion rows[] = {
      {"a caret marker", "tag", "<b>\\|</b>", "<b>\\|</b>"},
      {"a path", "path", "C:\\new\\table", "C:\\new\\table"},
  };
  for (const char* setting : settings) {
    for (const Insertion& row : rows) {
      SCOPED_TRACE(std::string(setting ? setting : "no settings file") + ": " + row.behaviour);
      const ProgramFolder folder;
      if (setting) folder.Write("Tavrin.ini", setting);
      folder.Write("tavrin.dat", kShiftJisList);
      ExpectInsertion(folder, false, row);
      // The switch is read, never written: a settings file made by the run has none.
      const std::string ini = folder.Read("Tavrin.ini").value_or("");
      EXPECT_EQ(ini.find("Escapes") != std::string::npos, setting != nullptr) << ini;
    }
  }
}

TEST(Escapes, AViewThatDoesNotTellItsCaretGetsTheWholeTextOnceWithTheCaretAfterIt) {
  const ProgramFolder folder;
  folder.Write("Tavrin.ini", kEscapesOn);
  folder.Write("tavrin.dat", kShiftJisList);
  ExpectInsertion(folder, false, {"muted view", "tag", "<b></b>", "<b></b>"}, true);
}

TEST(Escapes, TheTipShowsTheLinesThatEnterInserts) {
  const ProgramFolder folder;
  folder.Write("Tavrin.ini", kEscapesOn);
  folder.Write("tavrin.dat", kShiftJisList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  const std::optional<std::wstring> tip = L"Best regards,\r\nJo";
  picker.Type("cl");
  EXPECT_EQ(WaitForTip(tavrin.Id(), tip), tip);
  const std::optional<std::wstring> tagTip = L"<b></b>";
  picker.Press(VK_DOWN);
  EXPECT_EQ(WaitForTip(tavrin.Id(), tagTip), tagTip) << "the caret marker shows as nothing";
  picker.Press(VK_ESCAPE);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
}

}  // namespace
}  // namespace tavrin::e2e
