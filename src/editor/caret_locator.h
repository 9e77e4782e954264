#pragma once
// Where the picker opens: the caret of the foreground window's thread, read while
// our input is attached to that thread. The value of this algorithm is the order of
// its calls and their failure paths, so it runs over a table of the calls it makes.
#include <functional>
#include <string_view>

#include "common/types.h"

namespace tavrin {

struct CaretOs {
  std::function<ThreadId()> currentThreadId;
  std::function<WinId()> foregroundWindow;
  std::function<ThreadId(WinId)> windowThreadId;
  std::function<bool(ThreadId self, ThreadId other, bool attach)> attachInput;
  std::function<bool(Point32&)> caretPos;
  std::function<void(std::string_view bytes)> debugOutput;  // bytes include the closing NUL
  std::function<WinId()> focusWindow;
  std::function<bool(WinId, Rect32&)> windowRect;
};

// The NUL-terminated debugger message when the caret cannot be read ("失敗" in Shift-JIS).
inline constexpr std::string_view kCaretFailureMessage{"\x8E\xB8\x94\x73", 5};

void LocateCaret(Point32& point, const CaretOs& os);

}  // namespace tavrin
