// The preview tip beside a focused window of the test, as the picker would show it:
// it takes neither the activation nor the focus, a click never reaches it, it sizes
// to its text and goes with its owner.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "../support/mouse_click_win32.h"
#include "common/text_convert_win32.h"
#include "ui/preview/preview_tip_win32.h"

using tavrin::PreviewLines;
using tavrin::PreviewTip;

namespace {

constexpr DWORD kDeadlineMs = 5000;

struct Seen {
  int appDeactivations = 0;
  int deactivations = 0;
  int clicks = 0;
};
Seen seen;

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Records what would close the picker, and the clicks that reach the window.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATEAPP:
      if (!wParam) ++seen.appDeactivations;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) ++seen.deactivations;
      break;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the backdrop takes clicks without becoming active
    case WM_LBUTTONDOWN:
      ++seen.clicks;
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK CountTipClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR clicks) {
  if (message == WM_LBUTTONDOWN || message == WM_MOUSEACTIVATE) ++*reinterpret_cast<int*>(clicks);
  return DefSubclassProc(window, message, wParam, lParam);
}

HWND MakeWindow(DWORD style, int x, int y, int width, int height) {
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"PreviewTipTest";
    return RegisterClassW(&windowClass) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExW(0, L"PreviewTipTest", L"", style, x, y, width, height, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// A picker-like window with a focused field, in front of a backdrop that fills the
// screen: whatever a click passes through lands on the backdrop.
class Desk : public ::testing::Test {
 protected:
  void SetUp() override {
    seen = {};
    backdrop_ = MakeWindow(WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    ShowWindow(backdrop_, SW_SHOWNOACTIVATE);
    picker_ = MakeWindow(WS_POPUP | WS_BORDER, 300, 200, 200, 47);
    field_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 190, 20, picker_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
    ShowWindow(picker_, SW_SHOWNORMAL);
    SetForegroundWindow(picker_);
    SetFocus(field_);
    Pump();
    ASSERT_EQ(GetActiveWindow(), picker_);
    ASSERT_EQ(GetFocus(), field_);
    seen = {};
  }

  void TearDown() override {
    if (IsWindow(picker_)) DestroyWindow(picker_);
    DestroyWindow(backdrop_);
    DeleteObject(font_);
    Pump();
  }

  void ExpectPickerUndisturbed() const {
    EXPECT_EQ(GetForegroundWindow(), picker_);
    EXPECT_EQ(GetActiveWindow(), picker_);
    EXPECT_EQ(GetFocus(), field_);
    EXPECT_EQ(seen.deactivations, 0);
    EXPECT_EQ(seen.appDeactivations, 0);
  }

  HWND backdrop_ = nullptr;
  HWND picker_ = nullptr;
  HWND field_ = nullptr;
  HFONT font_ = nullptr;
};

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST_F(Desk, TipShowsBelowThePickerWithoutTakingActivationOrFocus) {
  PreviewTip tip(picker_, font_, 96);
  EXPECT_EQ(tip.Handle(), nullptr) << "made before it was needed";
  tip.Show({u"Best regards, Taro"}, {});
  Pump();
  const HWND window = tip.Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  EXPECT_STREQ(text, L"Best regards, Taro");
  ExpectPickerUndisturbed();

  EXPECT_EQ(GetWindow(window, GW_OWNER), picker_);
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST),
            WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST);
  EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0) << "would be in the taskbar";
  EXPECT_EQ(WindowRect(window).top, WindowRect(picker_).bottom);
  EXPECT_EQ(WindowRect(window).left, WindowRect(picker_).left);

  tip.Show({}, {});
  EXPECT_FALSE(IsWindowVisible(window));
  ExpectPickerUndisturbed();
}

// The open list stands below the field; the tip goes to its right, level with it.
TEST_F(Desk, TipStandsRightOfAnOpenList) {
  const HWND list = MakeWindow(WS_POPUP | WS_BORDER, 303, 240, 220, 100);
  ShowWindow(list, SW_SHOWNOACTIVATE);
  PreviewTip tip(picker_, font_, 96);
  tip.Show({u"sig"}, {list, std::nullopt});
  const RECT rect = WindowRect(tip.Handle());
  EXPECT_EQ(rect.left, 523);
  EXPECT_EQ(rect.top, 240);
  DestroyWindow(list);
}

// Clicks the left button at a point of the screen and handles what follows, until
// the backdrop has the click or the time is up.
void ClickAt(int x, int y, DWORD waitMs) {
  ASSERT_TRUE(tavrin::testing::SendClickAt({x, y}));
  const int before = seen.clicks;
  for (const ULONGLONG end = GetTickCount64() + waitMs; seen.clicks == before && GetTickCount64() < end;) {
    Pump();
    Sleep(10);
  }
}

TEST_F(Desk, AClickNeverReachesTheTipAndActivatesNothing) {
  PreviewTip tip(picker_, font_, 96);
  tip.Show({u"sig", u"Best regards"}, {});
  Pump();
  ASSERT_NE(tip.Handle(), nullptr);
  int tipClicks = 0;
  ASSERT_TRUE(SetWindowSubclass(tip.Handle(), CountTipClicks, 1, reinterpret_cast<DWORD_PTR>(&tipClicks)));

  const RECT rect = WindowRect(tip.Handle());
  ClickAt(rect.right + 20, rect.bottom + 20, kDeadlineMs);
  ASSERT_EQ(seen.clicks, 1) << "a click beside the tip did not reach the backdrop";
  // Windows hands the click on to the backdrop; Wine drops it.
  ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 300);
  EXPECT_EQ(tipClicks, 0);
  ExpectPickerUndisturbed();
  RemoveWindowSubclass(tip.Handle(), CountTipClicks, 1);
}

SIZE TextExtent(HFONT font, const std::wstring& text) {
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size;
}

TEST_F(Desk, TipSizesToItsText) {
  PreviewTip tip(picker_, font_, 96);
  const std::wstring longest = L"よろしくお願いいたします。";
  const auto client = [&](const PreviewLines& lines) {
    tip.Show(lines, {});
    RECT rect{};
    GetClientRect(tip.Handle(), &rect);
    return rect;
  };
  const RECT one = client({u"x"});
  const RECT three = client({u"sig", u"よろしくお願いいたします。", u"x"});
  const SIZE text = TextExtent(font_, longest);
  EXPECT_GE(three.right, text.cx);
  EXPECT_LE(three.right, text.cx + 12) << "more than its margins";
  EXPECT_GE(three.bottom, 3 * text.cy);
  EXPECT_LE(three.bottom, 3 * text.cy + 8);
  EXPECT_LT(one.right, three.right);
  EXPECT_LT(one.bottom + text.cy, three.bottom);
}

TEST_F(Desk, TipGoesWithItsOwner) {
  PreviewTip tip(picker_, font_, 96);
  tip.Show({u"sig"}, {});
  const HWND window = tip.Handle();
  ASSERT_TRUE(IsWindow(window));
  DestroyWindow(picker_);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(tip.Handle(), nullptr);
}

// A list's Shift-JIS text, wrapped with the system's lead bytes and conversion.
TEST(PreviewTextOnWindows, WrapsAShiftJisTextThroughTheSystem) {
  // よろしく<tab>お願い
  const std::string text = "\x82\xe6\x82\xeb\x82\xb5\x82\xad\t\x82\xa8\x8a\xe8\x82\xa2";
  const PreviewLines lines = tavrin::WrapPreview(text, tavrin::IsAnsiLeadByte, tavrin::AnsiToUtf16, {10, 6});
  EXPECT_EQ(lines, (PreviewLines{u"よろしく→", u"お願い"}));
}

}  // namespace
