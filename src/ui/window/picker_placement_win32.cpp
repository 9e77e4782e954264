// Where the picker window stands and how big it is: the width, place and caption that
// the start-up sets, the outer height held whatever sets it, and the field filling
// the client width.
#include <windows.h>

#include "common/text_convert_win32.h"
#include "ui/window/picker_window_win32.h"

namespace tavrin {

void TTavrin::OnGetMinMaxInfo(MINMAXINFO& info) const {
  const LONG height = outerHeight_;
  info.ptMinTrackSize.y = height;
  info.ptMaxTrackSize.y = height;
  info.ptMaxSize.y = height;
}

// The list fills the client width.
void TTavrin::FitComboToClient() {
  RECT client{};
  GetClientRect(window_, &client);
  dropDown_.FitTo(client.right);
}

void TTavrin::SetOuterWidth(std::int32_t width) {
  SetWindowPos(window_, nullptr, 0, 0, width, outerHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTavrin::SetCaption(const std::u16string& caption) { SetWindowTextW(window_, WideCString(caption)); }

void TTavrin::SetTop(std::int32_t top) {
  RECT rect{};
  GetWindowRect(window_, &rect);
  SetWindowPos(window_, nullptr, rect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTavrin::SetLeft(std::int32_t left) {
  RECT rect{};
  GetWindowRect(window_, &rect);
  SetWindowPos(window_, nullptr, left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tavrin
