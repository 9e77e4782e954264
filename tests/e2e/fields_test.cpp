// Fields filled in from the picker, seen from outside with the stand-in editor's
// multi-line view and [List] Escapes=1: Enter on a snippet with fields shows the first
// field's value, Tab and Shift+Tab move between the fields, Enter inserts the text
// with the values and the caret at its marker, Esc goes back to the name. The date
// and the clipboard go in as the system gives them.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "../support/clipboard_win32.h"
#include "common/text_convert_win32.h"
#include "driver.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
constexpr UINT kReadTimeoutMs = 2000;
constexpr char kEscapesOn[] = "[List]\r\nEscapes=1\r\n";

// A UTF-8 list (its Japanese line makes it one).
constexpr std::string_view kList =
    "letter=Dear \\{1:Mr. Sato},\\n\\|\\nBest regards,\\n\\{2:Taro}\r\n"
    "tag=<\\{1:b}>\\|</\\{1}>\r\n"
    "day=Date: \\{date:yyyy-MM-dd}\\|.\r\n"
    "clip=[\\{clipboard}]\r\n"
    "dup=first \\{1:one}\r\n"
    "dup=second \\{1:two}\r\n"
    "jp=よろしく\r\n";

// The stand-in editor with an empty view, and Tavrin started over it.
class FieldsRun {
 public:
  FieldsRun(const ProgramFolder& folder, bool unicodeEditor)
      : editor_(StandInEditorExe(), std::string(unicodeEditor ? "--unicode utf8 " : "") + "--record \"" +
                                        folder.Path("inserted.txt") + "\"") {
    const HWND main = WaitForTopLevel(editor_.Id(), L"EmEditorMainFrame3", true);
    view_ = main ? FindWindowExW(main, nullptr, L"EmEditorView", nullptr) : nullptr;
    if (!view_ || !BringToFront(main)) return;
    tavrin_.emplace(folder.ProgramPath(), "");
    picker_.emplace(tavrin_->Id());
  }

  bool Found() const { return view_ && picker_ && picker_->Found(); }
  const Picker& Tavrin() const { return *picker_; }
  const Process& Process() const { return *tavrin_; }
  std::wstring ViewText() const { return SentWindowText(view_); }
  // The view's text with a "#" typed where its caret is.
  std::wstring ViewTextWithCaret() const {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(view_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"#"), SMTO_ABORTIFHUNG, kReadTimeoutMs,
                        &result);
    return ViewText();
  }
  std::wstring Caption() const { return WideFromUtf8(picker_->Caption()); }

  // Types the name, waits for the field to show it, and presses Enter.
  void Choose(std::string_view name) const {
    picker_->Type(name);
    EXPECT_EQ(Eventually([&] { return picker_->Field().text; }, std::string(name)), name);
    picker_->Press(VK_RETURN);
  }
  // Gestures separated by blanks: ">" Tab, "<" Shift+Tab, "!" Enter, "^" Esc, and
  // anything else typed as it is.
  void Play(std::wstring_view gestures) const {
    while (!gestures.empty()) {
      const std::size_t end = std::min(gestures.find(L' '), gestures.size());
      const std::wstring_view gesture = gestures.substr(0, end);
      if (gesture == L">") {
        picker_->Press(VK_TAB);
      } else if (gesture == L"<") {
        picker_->Press(VK_TAB, kShift);
      } else if (gesture == L"!") {
        picker_->Press(VK_RETURN);
      } else if (gesture == L"^") {
        picker_->Press(VK_ESCAPE);
      } else {
        picker_->TypeUnicode(gesture);
      }
      gestures.remove_prefix(std::min(end + 1, gestures.size()));
    }
  }
  std::wstring WaitForCaption(const std::wstring& caption) const {
    return Eventually([&] { return Caption(); }, caption);
  }

 private:
  e2e::Process editor_;
  HWND view_ = nullptr;
  std::optional<e2e::Process> tavrin_;
  std::optional<Picker> picker_;
};

ProgramFolder& WithList(ProgramFolder& folder, std::string_view list, bool escapes = true) {
  if (escapes) folder.Write("Tavrin.ini", kEscapesOn);
  folder.Write("tavrin.dat", list);
  return folder;
}

TEST(Fields, TabAndShiftTabFillTheFieldsAndEnterInsertsThemWithTheCaretAtTheMarker) {
  const struct {
    const char* behaviour;
    const char* name;
    std::wstring_view gestures;  // after Enter on the name
    std::wstring_view inserted;  // the view's text, the caret as "#"
  } rows[] = {
      {"a letter with two fields typed", "letter", L"Ms.Ito > Jo !", L"Dear Ms.Ito,\r\n#\r\nBest regards,\r\nJo"},
      {"the defaults by Enter at once", "letter", L"!", L"Dear Mr. Sato,\r\n#\r\nBest regards,\r\nTaro"},
      {"Shift+Tab goes back to the first field", "letter", L"A > B < C !", L"Dear C,\r\n#\r\nBest regards,\r\nB"},
      {"a tag pair typed once, the caret between", "tag", L"em !", L"<em>#</em>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.behaviour);
    ProgramFolder folder;
    const FieldsRun run(WithList(folder, kList), true);
    ASSERT_TRUE(run.Found());
    run.Choose(row.name);
    run.Play(row.gestures);
    ASSERT_EQ(run.Process().WaitForExit(), kEndedWithZero);
    EXPECT_EQ(run.ViewTextWithCaret(), row.inserted);
  }
}

// While filling in, the field holds the current field's value, the caption says which
// field of how many, the lists stay closed, typing neither completes nor finds, and
// the tip shows the whole text with the values as typed.
TEST(Fields, ThePickerShowsTheFieldBeingFilledAndTheTipTheTextSoFar) {
  ProgramFolder folder;
  const FieldsRun run(WithList(folder, kList), true);
  ASSERT_TRUE(run.Found());
  const Picker& picker = run.Tavrin();
  const std::wstring caption = run.Caption();
  picker.Press(VK_DOWN, kAlt);  // the whole list open when Enter comes
  run.Choose("letter");
  EXPECT_EQ(run.WaitForCaption(L"フィールド 1/2"), L"フィールド 1/2");
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, WideFieldState{L"Mr. Sato", 0, 8}),
            (WideFieldState{L"Mr. Sato", 0, 8}))
      << "the default, selected";
  EXPECT_FALSE(picker.Dropped());
  run.Play(L"t");
  const std::optional<std::wstring> typed = L"Dear t,\r\n\r\nBest regards,\r\nTaro";
  EXPECT_EQ(WaitForTip(run.Process().Id(), typed), typed) << "the tip follows the key";
  EXPECT_EQ(picker.WideField(), (WideFieldState{L"t", 1, 1})) << "no completion to tag";
  EXPECT_FALSE(picker.Dropped());
  EXPECT_EQ(ShownTip(run.Process().Id()).has_value(), true);
  EXPECT_EQ(WaitForTopLevel(run.Process().Id(), L"ListBox", true, 0), nullptr) << "no found list";
  picker.Press(VK_DOWN);
  picker.Press(VK_DOWN, kAlt);
  run.Play(L"> Jo");
  const std::optional<std::wstring> second = L"Dear t,\r\n\r\nBest regards,\r\nJo";
  EXPECT_EQ(WaitForTip(run.Process().Id(), second), second);
  EXPECT_EQ(run.Caption(), L"フィールド 2/2");
  EXPECT_FALSE(picker.Dropped()) << "Alt+Down opens no list";
  run.Play(L"^");
  EXPECT_EQ(run.WaitForCaption(caption), caption);
  picker.Press(VK_ESCAPE);
  EXPECT_EQ(run.Process().WaitForExit(), kEndedWithZero);
  EXPECT_EQ(folder.Read("inserted.txt"), std::nullopt) << "nothing went in";
}

// Esc brings back the name and the choice as they were: the second of two lines of one
// name, chosen from the list, is filled in again at the next Enter.
TEST(Fields, EscGoesBackToTheChoiceAndASecondEscClosesWithoutInserting) {
  ProgramFolder folder;
  const FieldsRun run(WithList(folder, kList), true);
  ASSERT_TRUE(run.Found());
  const Picker& picker = run.Tavrin();
  const std::wstring caption = run.Caption();
  for (int down = 0; down < 6; ++down) picker.Press(VK_DOWN);  // the second "dup"
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("dup")), "dup");
  picker.Press(VK_RETURN);
  const WideFieldState two{L"two", 0, 3};
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, two), two);
  run.Play(L"changed ^");
  const WideFieldState name{L"dup", 0, 3};
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, name), name);
  EXPECT_EQ(run.WaitForCaption(caption), caption);
  picker.Press(VK_RETURN);
  EXPECT_EQ(Eventually([&] { return picker.WideField(); }, two), two) << "the same line, filled in anew";
  run.Play(L"^ ^");
  EXPECT_EQ(run.Process().WaitForExit(), kEndedWithZero);
  EXPECT_EQ(folder.Read("inserted.txt"), std::nullopt) << "nothing went in";
}

TEST(Fields, TheDateAndTheClipboardGoInAtOnceAsTheSystemGivesThem) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t date[32];
  std::swprintf(date, 32, L"Date: %04u-%02u-%02u#.", now.wYear, now.wMonth, now.wDay);
  const struct {
    const char* name;
    std::wstring clipboard;
    std::wstring inserted;
  } rows[] = {
      {"day", L"", date},
      {"clip", L"😀 copied\ttext", L"[😀 copied\ttext]#"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(testing::PutOnClipboard(row.clipboard));
    ProgramFolder folder;
    const FieldsRun run(WithList(folder, kList), true);
    ASSERT_TRUE(run.Found());
    run.Choose(row.name);
    ASSERT_EQ(run.Process().WaitForExit(), kEndedWithZero);
    EXPECT_EQ(run.ViewTextWithCaret(), row.inserted);
  }
}

// Lists kept from before hold "\{" meaning itself.
TEST(Fields, WithoutTheSwitchTheTextGoesInAsWritten) {
  ProgramFolder folder;
  const FieldsRun run(WithList(folder, kList, false), true);
  ASSERT_TRUE(run.Found());
  run.Choose("tag");
  ASSERT_EQ(run.Process().WaitForExit(), kEndedWithZero);
  EXPECT_EQ(run.ViewTextWithCaret(), L"<\\{1:b}>\\|</\\{1}>#");
}

// The 5C of 表 is no backslash; a typed value goes in as typed, also where the code page
// has no such character (한), so the text goes to the editor in UTF-16.
TEST(Fields, AShiftJisListTakesJapaneseValuesAndOnesBeyondItsCodePage) {
  const std::string list = "sj=\x95\x5C\\{1:\x96\xBC\x91\x4F}\x97\x6C\\|\r\n";  // 表\{1:名前}様\|
  for (const bool unicodeEditor : {false, true}) {
    SCOPED_TRACE(unicodeEditor ? "a Unicode editor" : "a code-page editor");
    ProgramFolder folder;
    const FieldsRun run(WithList(folder, list), unicodeEditor);
    ASSERT_TRUE(run.Found());
    run.Choose("sj");
    const WideFieldState name{L"名前", 0, 2};
    EXPECT_EQ(Eventually([&] { return run.Tavrin().WideField(); }, name), name) << "the default, converted";
    run.Play(unicodeEditor ? L"山田한 !" : L"山田 !");
    ASSERT_EQ(run.Process().WaitForExit(), kEndedWithZero);
    EXPECT_EQ(run.ViewTextWithCaret(), unicodeEditor ? L"表山田한様#" : L"表山田様#");
  }
}

}  // namespace
}  // namespace tavrin::e2e
