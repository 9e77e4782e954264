// The picker on screens of 96, 120 and 144 dots per inch, below the stand-in editor's
// caret: the settings' pixels and the gap below the caret grow with the screen, and
// the window holds its field exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/types.h"
#include "desk.h"
#include "driver.h"

namespace tavrin::e2e {
namespace {

TEST(HighDpi, PickerKeepsItsPlaceBelowTheCaretAndFitsItsField) {
  for (const std::int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(std::to_string(dpi) + " dots per inch");
    const ScreenDpi screen(dpi);
    ASSERT_TRUE(screen.Set());
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", "[Pos]\r\nWidth=200\r\nDown=-5\r\nRight=20\r\n[Path]\r\nEmpath=\r\n");
    folder.Write("tavrin.dat", "sig=Best regards\r\n");
    const Process editor(StandInEditorExe(), "--text \"first line\r\nsecond line\r\nthird\" --caret 18 --pos 200,150");
    const HWND main = WaitForTopLevel(editor.Id(), L"EmEditorMainFrame3", true);
    ASSERT_NE(main, nullptr) << "no editor window";
    const std::optional<EditorCaret> caret = WaitForCaret(main, 18);
    ASSERT_TRUE(caret) << "the editor's caret is not at character 18";

    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    const RECT outer = picker.OuterRect();
    EXPECT_EQ(outer.left, caret->view.left + caret->offset.x + ScaleForDpi(20, dpi));
    EXPECT_EQ(outer.top, caret->view.top + caret->offset.y + ScaleForDpi(15, dpi) + ScaleForDpi(-5, dpi));
    EXPECT_EQ(outer.right - outer.left, ScaleForDpi(200, dpi));

    // The field fills the client area: nothing of it cut off, and no gap below it but
    // at 96 dots per inch, where the height is the designed 47 (under Wine the field
    // is 21 pixels high there, in a client area of 22).
    const HWND combo = FindWindowExW(picker.Window(), nullptr, L"ComboBox", nullptr);
    RECT field{};
    GetWindowRect(combo, &field);
    POINT clientOrigin{0, 0};
    ClientToScreen(picker.Window(), &clientOrigin);
    const SIZE client = picker.ClientSize();
    EXPECT_EQ(field.left, clientOrigin.x);
    EXPECT_EQ(field.top, clientOrigin.y);
    EXPECT_EQ(field.right - field.left, client.cx);
    if (dpi == 96) {
      EXPECT_EQ(outer.bottom - outer.top, 47);
      EXPECT_LE(field.bottom - field.top, client.cy);
    } else {
      EXPECT_EQ(field.bottom - field.top, client.cy);
    }

    picker.Press(VK_ESCAPE);
    EXPECT_EQ(tavrin.WaitForExit(), std::optional<DWORD>(0));
  }
}

}  // namespace
}  // namespace tavrin::e2e
