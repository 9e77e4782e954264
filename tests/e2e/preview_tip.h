#pragma once
// The preview tip of a running Tavrin, read from outside: a top-level window of the
// process whose window text is what it shows, one line to a "\r\n"; and a click into
// the picker's open list.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "../support/mouse_click_win32.h"
#include "driver.h"

namespace tavrin::e2e {

inline constexpr wchar_t kTipClass[] = L"TavrinPreview";

// The text of the tip on show, or nothing while no tip shows.
inline std::optional<std::wstring> ShownTip(DWORD processId) {
  const HWND tip = WaitForTopLevel(processId, kTipClass, true, 0);
  if (!tip) return std::nullopt;
  return SentWindowText(tip);
}

// Waits until the tip shows `text` (nothing: no tip shows); gives what it showed last.
inline std::optional<std::wstring> WaitForTip(DWORD processId, const std::optional<std::wstring>& text) {
  return Eventually([&] { return ShownTip(processId); }, text);
}

inline std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find(L"\r\n", begin)) != std::wstring::npos; begin = end + 2) {
    lines.push_back(text.substr(begin, end - begin));
  }
  lines.push_back(text.substr(begin));
  return lines;
}

inline RECT WindowRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The picker's drop-down list while it is open: a top-level window of the process.
inline HWND OpenList(DWORD processId) { return WaitForTopLevel(processId, L"ComboLBox", true); }

// Puts the mouse pointer back where it was when it goes. A pointer left resting where
// a later test opens its list changes that list's current entry under Wine, which
// hands the list a mouse move over the row below the pointer whenever the list
// scrolls there and the program handles one more message.
class KeptPointer {
 public:
  KeptPointer() { GetCursorPos(&at_); }
  ~KeptPointer() { SetCursorPos(at_.x, at_.y); }
  KeptPointer(const KeptPointer&) = delete;
  KeptPointer& operator=(const KeptPointer&) = delete;

 private:
  POINT at_{};
};

// Clicks the row of a list box of the program under test.
inline void ClickRow(HWND list, int entry) {
  DWORD_PTR rowHeight = 0;
  DWORD_PTR top = 0;
  SendMessageTimeoutW(list, LB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, kDeadlineMs, &rowHeight);
  SendMessageTimeoutW(list, LB_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, kDeadlineMs, &top);
  POINT point{4, static_cast<LONG>((entry - static_cast<int>(top)) * static_cast<int>(rowHeight) +
                                   static_cast<int>(rowHeight) / 2)};
  ClientToScreen(list, &point);
  if (!testing::SendClickAt(point)) ADD_FAILURE() << "the click was not sent";
}

// Clicks the row of the picker's open list.
inline void ClickListRow(const Picker& picker, int entry) {
  DWORD processId = 0;
  GetWindowThreadProcessId(picker.Window(), &processId);
  const HWND list = OpenList(processId);
  if (!list) {
    ADD_FAILURE() << "no open list";
    return;
  }
  ClickRow(list, entry);
}

}  // namespace tavrin::e2e
