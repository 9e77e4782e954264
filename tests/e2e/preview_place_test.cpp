// Where the preview tip stands, below the stand-in editor's caret on screens of 96
// and 144 dots per inch: below the picker, or right of the open list, and on the
// other side where the screen has no room; never over the picker, the open list or
// the line being typed. Its text grows with the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "common/types.h"
#include "desk.h"
#include "driver.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

enum class Side { kBelow, kAbove, kRight, kLeft };

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PreviewPlace, StandsBesideThePickerClearOfTheFieldTheListAndTheLine) {
  struct Row {
    const char* name;
    DWORD dpi;
    const char* editorAt;
    bool openList;
    Side side;
  };
  const Row rows[] = {
      {"list closed", 96, "200,150", false, Side::kBelow},
      {"list open", 96, "200,150", true, Side::kRight},
      {"list closed, no room below", 96, "200,720", false, Side::kAbove},
      {"list open, no room on the right", 96, "1000,150", true, Side::kLeft},
      {"list closed at 144 dots per inch", 144, "200,150", false, Side::kBelow},
      {"list open at 144 dots per inch", 144, "200,150", true, Side::kRight},
  };
  std::map<DWORD, LONG> textHeights;  // the tip's client height by dots per inch
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ScreenDpi screen(row.dpi);
    ASSERT_TRUE(screen.Set());
    const ProgramFolder folder;
    folder.Write("tavrin.dat", "sig=Best regards\r\nsample=A sample\r\n");
    const Process editor(StandInEditorExe(), std::string("--text \"first line\" --caret 0 --pos ") + row.editorAt);
    const HWND main = WaitForTopLevel(editor.Id(), L"EmEditorMainFrame3", true);
    ASSERT_NE(main, nullptr) << "no editor window";
    const std::optional<EditorCaret> caret = WaitForCaret(main, 0);
    ASSERT_TRUE(caret) << "the editor's caret is not in place";
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    picker.Type("s");
    if (row.openList) {
      picker.Press(VK_F4);
      ASSERT_TRUE(Eventually([&] { return picker.Dropped(); }, true)) << "the list did not open";
    }
    picker.Settle();
    const HWND tip = WaitForTopLevel(tavrin.Id(), kTipClass, true);
    ASSERT_NE(tip, nullptr) << "no tip";
    const RECT at = WindowRectOf(tip);
    const RECT pickerAt = picker.OuterRect();
    const RECT listAt = row.openList ? WindowRectOf(OpenList(tavrin.Id())) : RECT{};
    const LONG caretTop = caret->view.top + caret->offset.y;
    const RECT line{-100000, caretTop, 100000, caretTop + ScaleForDpi(15, static_cast<std::int32_t>(row.dpi))};
    const RECT screenAt{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};

    EXPECT_FALSE(Overlap(at, pickerAt)) << "over the picker";
    EXPECT_FALSE(row.openList && Overlap(at, listAt)) << "over the open list";
    EXPECT_FALSE(Overlap(at, line)) << "over the line being typed";
    EXPECT_TRUE(at.left >= screenAt.left && at.top >= screenAt.top && at.right <= screenAt.right &&
                at.bottom <= screenAt.bottom)
        << "off the screen";
    switch (row.side) {
      case Side::kBelow:
        EXPECT_EQ(at.top, pickerAt.bottom);
        EXPECT_EQ(at.left, pickerAt.left);
        break;
      case Side::kAbove:
        EXPECT_LE(at.bottom, std::min(pickerAt.top, caretTop));
        break;
      case Side::kRight:
        EXPECT_EQ(at.left, std::max(listAt.right, pickerAt.right));
        EXPECT_EQ(at.top, listAt.top);
        break;
      case Side::kLeft:
        EXPECT_EQ(at.right, std::min(listAt.left, pickerAt.left));
        break;
    }
    RECT client{};
    GetClientRect(tip, &client);
    textHeights[row.dpi] = client.bottom;

    picker.Press(VK_ESCAPE);
    EXPECT_EQ(tavrin.WaitForExit(), std::optional<DWORD>(0));
  }
  // The picker's font and the margins grow by half from 96 to 144 dots per inch.
  EXPECT_GE(textHeights[144] * 10, textHeights[96] * 13);
  EXPECT_LE(textHeights[144] * 10, textHeights[96] * 17);
}

}  // namespace
}  // namespace tavrin::e2e
