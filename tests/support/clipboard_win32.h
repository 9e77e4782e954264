#pragma once
// Puts a test's text on the clipboard, for a paste (Ctrl+V) into the program.
#include <windows.h>

#include <cstring>
#include <string>

namespace tavrin::testing {

// True when the clipboard took the text.
inline bool PutOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool put = false;
  if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  }
  CloseClipboard();
  return put;
}

}  // namespace tavrin::testing
