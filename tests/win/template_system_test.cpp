// A template's date, time and clipboard against the real system: the pictures and the
// short formats as the system's own formatting functions give them for one moment,
// and the clipboard's text as Unicode, unchanged, or empty when there is none or
// another thread holds the clipboard open.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "../support/clipboard_win32.h"
#include "files/template_system_win32.h"

using tavrin::ClipboardText;
using tavrin::FormatDate;
using tavrin::FormatTime;

namespace {

constexpr SYSTEMTIME kMoment{2026, 3, 0, 7, 9, 5, 30, 0};  // 2026-03-07, a Saturday, 09:05:30

std::u16string Expected(decltype(&GetDateFormatW) format, DWORD flags, const wchar_t* picture) {
  wchar_t text[128] = {};
  format(LOCALE_USER_DEFAULT, flags, &kMoment, picture, text, 128);
  return std::u16string(reinterpret_cast<const char16_t*>(text));
}

TEST(TemplateSystem, DatesAndTimesAreTheSystemsOwnForOneMoment) {
  EXPECT_EQ(FormatDate(kMoment, u"yyyy-MM-dd"), u"2026-03-07");
  EXPECT_EQ(FormatTime(kMoment, u"HH:mm:ss"), u"09:05:30");
  EXPECT_EQ(FormatDate(kMoment, u"yyyy'年'M'月'd'日'(ddd)"), Expected(GetDateFormatW, 0, L"yyyy'年'M'月'd'日'(ddd)"));
  EXPECT_EQ(FormatDate(kMoment, std::nullopt), Expected(GetDateFormatW, DATE_SHORTDATE, nullptr));
  EXPECT_EQ(FormatTime(kMoment, std::nullopt), Expected(GetTimeFormatW, TIME_NOSECONDS, nullptr));
  EXPECT_EQ(FormatTime(kMoment, std::nullopt).find(u"30"), std::u16string::npos) << "no seconds";
  const std::u16string longest(tavrin::kLongestPicture - 4, u'-');
  EXPECT_EQ(FormatDate(kMoment, longest + u"dddd"), longest + Expected(GetDateFormatW, 0, L"dddd"));
  EXPECT_EQ(FormatTime(kMoment, std::u16string(300, u'-')), u"") << "too long a picture";
  EXPECT_EQ(FormatDate(kMoment, std::u16string(300, u'-')), u"");
}

TEST(TemplateSystem, TheClipboardsTextComesAsUnicodeUnchanged) {
  ASSERT_TRUE(tavrin::testing::PutOnClipboard(L"😀 한\r\n\t表"));
  EXPECT_EQ(ClipboardText(), u"😀 한\r\n\t表");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(ClipboardText(), u"") << "no text on the clipboard";
}

// Another thread holds the clipboard open, for a window of its own, for longer than the
// tries last: the read gives up, empty, after them.
TEST(TemplateSystem, AClipboardHeldOpenElsewhereGivesEmptyTextAfterTheTries) {
  ASSERT_TRUE(tavrin::testing::PutOnClipboard(L"held"));
  std::atomic<bool> opened = false;
  std::atomic<bool> release = false;
  std::thread holder([&] {
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    opened = OpenClipboard(owner) != FALSE;
    while (!release) Sleep(5);
    if (opened) CloseClipboard();
    DestroyWindow(owner);
  });
  while (!opened && !release) Sleep(5);
  const ULONGLONG start = GetTickCount64();
  const std::u16string text = ClipboardText(5, 20);
  const ULONGLONG took = GetTickCount64() - start;
  release = true;
  holder.join();
  EXPECT_EQ(text, u"");
  EXPECT_GE(took, 80u) << "tried for a while";
  EXPECT_LT(took, 2000u) << "no hang";
  EXPECT_EQ(ClipboardText(), u"held") << "once let go, the clipboard reads again";
}

}  // namespace
