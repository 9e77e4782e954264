/*
 * Binds the portable caret locator to the real user32 and kernel32 calls. Each member of CaretOs
 * becomes a lambda or helper that converts between the program's WinId, Point32 and Rect32 and the
 * system's handles and records. LocateCaretOnDesktop builds that table anew on every call and
 * hands it to LocateCaret, which decides the order of the calls.
 */
#include "editor/caret_locator_win32.h"

#include <windows.h>

#include <string>

#include "editor/caret_locator.h"

namespace tavrin {
namespace {

HWND AsHwnd(WinId id) { return reinterpret_cast<HWND>(id); }
WinId AsWinId(HWND hwnd) { return reinterpret_cast<WinId>(hwnd); }

// Like the system calls, a failed read leaves in the point or rectangle whatever the
// call left there.
bool ReadCaretPos(Point32& offset) {
  POINT pos{offset.X, offset.Y};
  const BOOL ok = GetCaretPos(&pos);
  offset = {pos.x, pos.y};
  return ok != FALSE;
}

bool ReadWindowRect(WinId window, Rect32& rect) {
  RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  const BOOL ok = GetWindowRect(AsHwnd(window), &r);
  rect = {r.left, r.top, r.right, r.bottom};
  return ok != FALSE;
}

// The bytes already end in their NUL.
void WriteDebugBytes(std::string_view bytes) { OutputDebugStringA(std::string(bytes).c_str()); }

CaretOs MakeDesktopCaretOs() {
  CaretOs os;
  os.currentThreadId = [] { return static_cast<ThreadId>(GetCurrentThreadId()); };
  os.foregroundWindow = [] { return AsWinId(GetForegroundWindow()); };
  // Only the thread id is wanted, so no process id is asked for; a failed call gives 0, which
  // LocateCaret takes as no other thread and so never attaches.
  os.windowThreadId = [](WinId w) { return static_cast<ThreadId>(GetWindowThreadProcessId(AsHwnd(w), nullptr)); };
  os.attachInput = [](ThreadId self, ThreadId other, bool attach) {
    return AttachThreadInput(self, other, attach ? TRUE : FALSE) != FALSE;
  };
  os.caretPos = ReadCaretPos;
  os.debugOutput = WriteDebugBytes;
  os.focusWindow = [] { return AsWinId(GetFocus()); };
  os.windowRect = ReadWindowRect;
  return os;
}

}  // namespace

// The table is a temporary that lives until LocateCaret returns, so every call it makes finds its
// members still in place.
void LocateCaretOnDesktop(Point32& point) { LocateCaret(point, MakeDesktopCaretOs()); }

}  // namespace tavrin
