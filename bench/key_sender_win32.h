#pragma once
// Keys, typed characters and pastes for the benchmarks that drive a window of another
// process from outside: real keyboard input (SendInput), which goes to the focus of
// the foreground window, so the target must be active with its focus in place first.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace tavrin::bench {

enum KeyModifiers : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2 };

// Key events gathered to go in one SendInput call, so that all of them are in the
// target's queue before it handles the first.
class KeyBurst {
 public:
  // The key pressed and released with the modifiers held around it.
  KeyBurst& Key(WORD virtualKey, unsigned modifiers = kNoModifier) {
    if (modifiers & kShift) Add(VK_SHIFT, false);
    if (modifiers & kCtrl) Add(VK_CONTROL, false);
    Add(virtualKey, false);
    Add(virtualKey, true);
    if (modifiers & kCtrl) Add(VK_CONTROL, true);
    if (modifiers & kShift) Add(VK_SHIFT, true);
    return *this;
  }
  // The key that types the ASCII character on this keyboard, with Shift or Ctrl as it
  // needs: a control character is typed with Ctrl ('\x16' is Ctrl+V).
  KeyBurst& Character(char character) {
    const SHORT scan = VkKeyScanA(character);
    return Key(LOBYTE(scan), ((HIBYTE(scan) & 1) ? kShift : 0u) | ((HIBYTE(scan) & 2) ? kCtrl : 0u));
  }
  KeyBurst& Text(std::string_view ascii) {
    for (const char character : ascii) Character(character);
    return *this;
  }
  // Ctrl+V: the focused field pastes what is on the clipboard.
  KeyBurst& Paste() { return Key('V', kCtrl); }

  // True when the system took every event.
  bool Send() { return SendInput(static_cast<UINT>(inputs_.size()), inputs_.data(), sizeof(INPUT)) == inputs_.size(); }

 private:
  // A key of the navigation block is an extended key, as it comes from a keyboard.
  static bool IsExtended(WORD virtualKey) {
    constexpr WORD kExtended[] = {VK_UP,  VK_DOWN,  VK_LEFT, VK_RIGHT,  VK_HOME,
                                  VK_END, VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE};
    return std::find(std::begin(kExtended), std::end(kExtended), virtualKey) != std::end(kExtended);
  }
  void Add(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (IsExtended(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0u);
    inputs_.push_back(input);
  }

  std::vector<INPUT> inputs_;
};

inline bool Press(WORD virtualKey, unsigned modifiers = kNoModifier) {
  return KeyBurst().Key(virtualKey, modifiers).Send();
}

inline bool TypeCharacter(char character) { return KeyBurst().Character(character).Send(); }

// Puts the text on the clipboard as Unicode text, which a paste takes in any code page.
inline bool PutOnClipboard(std::wstring_view text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  bool put = false;
  if (memory) {
    auto* held = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), held);
    held[text.size()] = L'\0';
    GlobalUnlock(memory);
    put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!put) GlobalFree(memory);
  }
  CloseClipboard();
  return put;
}

}  // namespace tavrin::bench
