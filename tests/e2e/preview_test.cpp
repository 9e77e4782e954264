// The preview tip seen from outside: after each key or choice it shows exactly the
// text that Enter would insert, or nothing; it never takes the activation, goes on
// every close, and stays away altogether with Preview=0.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
const std::optional<std::wstring> kNoTip;

// "Sig" comes first, so "s" completes to it; "mail" has an empty text; "SIG" repeats
// the first name in other letter case: typed, it stands for the first line, chosen in
// the list for its own.
constexpr char kList[] = "Sig=Best regards\r\nsample=A sample\r\nmail=\r\nSIG=its own\r\n";
constexpr char kSettingsWithoutEditorPath[] = "[Pos]\r\nWidth=200\r\n";

TEST(Preview, ShowsWhatEnterWouldInsertAfterEveryKeyAndChoice) {
  const KeptPointer pointer;
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  EXPECT_EQ(ShownTip(tavrin.Id()), kNoTip);

  struct Step {
    const char* name;
    std::function<void()> act;
    const char* field;
    std::optional<std::wstring> tip;
  };
  const Step steps[] = {
      {"s completes to sig", [&] { picker.Type("s"); }, "sig", L"Best regards"},
      {"Down", [&] { picker.Press(VK_DOWN); }, "sample", L"A sample"},
      {"Down onto a name with an empty text", [&] { picker.Press(VK_DOWN); }, "mail", kNoTip},
      {"Down onto a name that an earlier line has: its own text", [&] { picker.Press(VK_DOWN); }, "SIG", L"its own"},
      {"Up", [&] { picker.Press(VK_UP); }, "mail", kNoTip},
      {"Up", [&] { picker.Press(VK_UP); }, "sample", L"A sample"},
      {"a name not in the list", [&] { picker.Type("q"); }, "q", kNoTip},
      {"Backspace", [&] { picker.Press(VK_BACK); }, "", kNoTip},
      {"s again", [&] { picker.Type("s"); }, "sig", L"Best regards"},
      // Opening, the list writes its current entry's name as the list has it.
      {"the list opened", [&] { picker.Press(VK_F4); }, "Sig", L"Best regards"},
      {"a click on sample in the open list", [&] { ClickListRow(picker, 1); }, "sample", L"A sample"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string(step.field)), step.field);
    picker.Settle();
    EXPECT_EQ(WaitForTip(tavrin.Id(), step.tip), step.tip);
  }
  EXPECT_TRUE(tavrin.Running()) << "the tip closed the picker";
  picker.Press(VK_ESCAPE);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
}

// The tip goes before the close handler runs: with the settings file held, the close
// fails and its error box stands over a window whose tip has already gone.
TEST(Preview, GoesOnEveryClose) {
  struct Row {
    const char* name;
    std::function<void(const Picker&)> close;
  };
  const ForeignWindow otherProgram;
  const Row rows[] = {
      {"Esc", [](const Picker& picker) { picker.Press(VK_ESCAPE); }},
      {"Enter", [](const Picker& picker) { picker.Press(VK_RETURN); }},
      {"another program's window activated", [&](const Picker&) { EXPECT_TRUE(otherProgram.Activate()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kSettingsWithoutEditorPath);
    folder.Write("tavrin.dat", kList);
    HeldFile heldSettings(folder.Path("Tavrin.ini"), FILE_SHARE_READ);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    picker.Type("s");
    ASSERT_EQ(WaitForTip(tavrin.Id(), L"Best regards"), L"Best regards");

    row.close(picker);
    const auto box = WaitForMessageBox(tavrin.Id());
    ASSERT_TRUE(box) << "no error box";
    EXPECT_EQ(ShownTip(tavrin.Id()), kNoTip);
    ASSERT_TRUE(PressOk(box->box));
    heldSettings.Release();
    PostMessageW(picker.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  }
}

// Showing the tip moves neither the activation nor the focus: the picker stays open
// with its field taking keys, and still closes when another program comes forward.
TEST(Preview, NeverTakesTheActivation) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.Type("s");
  ASSERT_EQ(WaitForTip(tavrin.Id(), L"Best regards"), L"Best regards");
  const HWND tip = WaitForTopLevel(tavrin.Id(), kTipClass, true);
  EXPECT_EQ(GetWindowLongPtrW(tip, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0) << "the tip would be in the taskbar";
  for (int round = 0; round < 5; ++round) picker.Settle();
  EXPECT_TRUE(tavrin.Running()) << "the tip deactivated the picker";
  EXPECT_EQ(GetForegroundWindow(), picker.Window());
  picker.Press(VK_DOWN);
  EXPECT_EQ(WaitForTip(tavrin.Id(), L"A sample"), L"A sample");

  const ForeignWindow otherProgram;
  EXPECT_TRUE(otherProgram.Activate());
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
}

// At most 6 lines of about 40 columns, wrapped between words, and "…" where the text
// goes on; a tab shows as an arrow.
TEST(Preview, CutsALongTextWithAnEllipsis) {
  std::string text = "Dear\tall,";
  for (int word = 0; word < 60; ++word) text += " word" + std::to_string(word);
  const ProgramFolder folder;
  folder.Write("tavrin.dat", "long=" + text + "\r\n");
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.Type("l");
  const HWND tip = WaitForTopLevel(tavrin.Id(), kTipClass, true);
  ASSERT_NE(tip, nullptr) << "no tip";
  const std::wstring shown = SentWindowText(tip);
  const std::vector<std::wstring> lines = SplitLines(shown);
  ASSERT_EQ(lines.size(), 6u) << std::string(shown.begin(), shown.end());
  EXPECT_EQ(lines.front().substr(0, 10), L"Dear\u2192all, ");
  EXPECT_EQ(lines.back().back(), L'\u2026');
  for (const std::wstring& line : lines) EXPECT_LE(line.size(), 40u);
  picker.Press(VK_ESCAPE);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
}

// No tip window is made before a key needs one, and none at all with Preview=0.
TEST(Preview, MadeAtTheFirstKeyThatNeedsItAndNeverWithPreview0) {
  struct Row {
    const char* name;
    const char* settings;  // nullptr: the first run, which creates the file
    bool shown;
  };
  const Row rows[] = {
      {"the first run", nullptr, true},
      {"Preview=1", "[View]\r\nPreview=1\r\n", true},
      {"Preview=0", "[View]\r\nPreview=0\r\n", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    if (row.settings) folder.Write("Tavrin.ini", row.settings);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    picker.Settle();
    EXPECT_EQ(WaitForTopLevel(tavrin.Id(), kTipClass, false, 0), nullptr) << "a tip window before any key";

    picker.Type("s");
    ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("sig")), "sig");
    picker.Settle();
    const std::optional<std::wstring> expected = row.shown ? L"Best regards" : kNoTip;
    EXPECT_EQ(WaitForTip(tavrin.Id(), expected), expected);
    if (!row.shown) {
      EXPECT_EQ(WaitForTopLevel(tavrin.Id(), kTipClass, false, 0), nullptr) << "a tip window made";
    }
    picker.Press(VK_ESCAPE);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  }
}

}  // namespace
}  // namespace tavrin::e2e
