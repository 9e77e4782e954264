#pragma once
// A click of the left button at a point of the screen, as the user's mouse makes it.
#include <windows.h>

namespace tavrin::testing {

// The point goes with the button's own events rather than only with a cursor set just
// before: under Wine the display's report of where its pointer was can still move the
// cursor back between the two, and the click would land on another window.
inline bool SendClickAt(POINT point) {
  // The middle of the pixel, on the 0 to 65535 scale of the primary monitor.
  const auto scaled = [](LONG at, int extentMetric) {
    return static_cast<LONG>((2LL * at + 1) * 65536 / (2LL * GetSystemMetrics(extentMetric)));
  };
  SetCursorPos(point.x, point.y);
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = scaled(point.x, SM_CXSCREEN);
    input.mi.dy = scaled(point.y, SM_CYSCREEN);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
  return SendInput(2, inputs, sizeof(INPUT)) == 2;
}

}  // namespace tavrin::testing
