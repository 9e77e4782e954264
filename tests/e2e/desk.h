#pragma once
// The desk the picker opens on, set up from outside: the screen's dots per inch, and
// the stand-in editor's caret where the picker is placed below it.
#include <windows.h>

#include <optional>

#include "driver.h"

namespace tavrin::e2e {

// The screen's dots per inch for the programs started while it lives: Wine takes it
// from the user's LogPixels when a program starts. The value as it was comes back at
// the end.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof(previous_);
    hadValue_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous_), &size) ==
                ERROR_SUCCESS;
    set_ = Write(dpi);
  }
  ~ScreenDpi() {
    if (!key_) return;
    if (hadValue_) {
      Write(previous_);
    } else {
      RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
  }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;
  bool Set() const { return set_; }

 private:
  bool Write(DWORD dpi) const {
    return RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi)) ==
           ERROR_SUCCESS;
  }

  HKEY key_ = nullptr;
  DWORD previous_ = 0;
  bool hadValue_ = false;
  bool set_ = false;
};

// The editor's view and its caret on the screen, once the view shows the caret at
// `index`: the caret's offset in the view plus the view's outer corner, as the
// program's caret locator adds them.
struct EditorCaret {
  RECT view{};
  POINT offset{};
};

inline std::optional<EditorCaret> WaitForCaret(HWND main, int index) {
  const HWND view = FindWindowExW(main, nullptr, L"EmEditorView", nullptr);
  if (!view || !BringToFront(main)) return std::nullopt;
  DWORD_PTR position = 0;
  SendMessageTimeoutW(view, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG, kDeadlineMs, &position);
  const POINT expected{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  const auto inPlace = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(view, nullptr), &info) && info.hwndCaret == view &&
           info.rcCaret.left == expected.x && info.rcCaret.top == expected.y;
  };
  if (!Eventually(inPlace, true)) return std::nullopt;
  EditorCaret caret;
  GetWindowRect(view, &caret.view);
  caret.offset = expected;
  return caret;
}

}  // namespace tavrin::e2e
