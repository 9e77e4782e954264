// The reference that the benchmark holds Tavrin against: the least a program can do to
// show a list's names in the same window. One dialog-framed window of Tavrin's size,
// manifest and font with one drop-down combo box, the names added with redrawing off,
// shown, and kept until it is closed. No settings, no caret, no completion.
//
//   reference_window [--utf8] LISTFILE
//
// The list is read in one go and cut as Tavrin cuts it: a line ends at CR, LF or
// CR LF, a NUL ends the text, and a name is the bytes before the line's first "="
// (found by characters), or empty. With --utf8 the file is UTF-8 (a byte-order mark
// skipped), turned into UTF-16 in one call, its bytes let go, and cut the same way: what
// a program must hold to show a UTF-8 list's names.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <cstring>
#include <vector>

namespace tavrin::bench {
namespace {

constexpr wchar_t kWindowClass[] = L"TavrinReference";
constexpr int kClientWidth = 201;
constexpr int kClientHeight = 20;
constexpr int kOuterHeight = 47;
constexpr int kFontHeight = 12;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

HWND g_combo = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      if (g_combo) SetFocus(g_combo);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The file's bytes with a NUL after them, or nothing when it cannot be read.
std::vector<char> ReadWholeFile(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  LARGE_INTEGER size{};
  std::vector<char> bytes;
  DWORD read = 0;
  if (GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart) + 1);
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(size.QuadPart), &read, nullptr)) read = 0;
    bytes.resize(read + 1);
    bytes[read] = '\0';
  }
  CloseHandle(file);
  return bytes;
}

// Ends every name in place with a NUL (over its "=" or its line break) and gives
// where each one starts; a line without "=" gives an empty name.
std::vector<const char*> CutNames(std::vector<char>& bytes) {
  bool lead[256] = {};
  for (int b = 0; b < 256; ++b) lead[b] = IsDBCSLeadByte(static_cast<BYTE>(b));
  std::vector<const char*> names;
  char* p = bytes.data();
  while (*p) {
    char* name = p;
    char* equals = nullptr;
    while (*p && *p != '\r' && *p != '\n') {
      if (!equals && *p == '=') equals = p;
      p += lead[static_cast<unsigned char>(*p)] && p[1] && p[1] != '\r' && p[1] != '\n' ? 2 : 1;
    }
    const char lineEnd = *p;
    if (*p == '\r') ++p;
    if (*p == '\n') ++p;
    if (equals) {
      *equals = '\0';
      names.push_back(name);
    } else {
      names.push_back("");
    }
    if (!lineEnd) break;
  }
  return names;
}

// The UTF-8 bytes (a NUL after them) as UTF-16 with a NUL after it.
std::vector<wchar_t> Utf16Of(const std::vector<char>& bytes) {
  const char* text = bytes.data();
  int size = static_cast<int>(bytes.size() - 1);
  if (size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
    text += 3;
    size -= 3;
  }
  std::vector<wchar_t> wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0)) + 1);
  MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), static_cast<int>(wide.size() - 1));
  wide.back() = L'\0';
  return wide;
}

// CutNames for UTF-16, which has no lead bytes.
std::vector<const wchar_t*> CutNames(std::vector<wchar_t>& text) {
  std::vector<const wchar_t*> names;
  wchar_t* p = text.data();
  while (*p) {
    wchar_t* name = p;
    wchar_t* equals = nullptr;
    for (; *p && *p != L'\r' && *p != L'\n'; ++p) {
      if (!equals && *p == L'=') equals = p;
    }
    const wchar_t lineEnd = *p;
    if (*p == L'\r') ++p;
    if (*p == L'\n') ++p;
    if (equals) *equals = L'\0';
    names.push_back(equals ? name : L"");
    if (!lineEnd) break;
  }
  return names;
}

HWND CreateReferenceWindow(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&windowClass)) return nullptr;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  return CreateWindowExW(kExStyle, kWindowClass, L"Reference", kStyle, 755, 313, frame.right - frame.left, kOuterHeight,
                         nullptr, nullptr, instance, nullptr);
}

HWND CreateCombo(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  HWND combo = CreateWindowExW(0, WC_COMBOBOXW, L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0,
                               client.right, kClientHeight, window, nullptr, nullptr, nullptr);
  if (!combo) return nullptr;
  HFONT font = CreateFontW(-kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
  SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return combo;
}

LRESULT AddString(HWND combo, const char* name) {
  return SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}
LRESULT AddString(HWND combo, const wchar_t* name) {
  return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

template <class Char>
bool AddNames(HWND combo, const std::vector<const Char*>& names) {
  SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
  bool added = true;
  for (const Char* name : names) {
    if (AddString(combo, name) < 0) {
      added = false;
      break;
    }
  }
  SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
  return added;
}

// The list file's path: the whole command line after the program, without quotes.
std::vector<char> ListPath(const char* arguments) {
  std::vector<char> path(arguments, arguments + std::strlen(arguments) + 1);
  if (path[0] == '"') {
    path.erase(path.begin());
    if (char* quote = std::strchr(path.data(), '"')) *quote = '\0';
  }
  return path;
}

}  // namespace
}  // namespace tavrin::bench

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int showCommand) {
  using namespace tavrin::bench;
  const bool utf8 = std::strncmp(arguments, "--utf8 ", 7) == 0;
  std::vector<char> bytes = ReadWholeFile(ListPath(utf8 ? arguments + 7 : arguments).data());
  if (bytes.empty()) return 2;
  std::vector<wchar_t> wide;
  if (utf8) {
    wide = Utf16Of(bytes);
    std::vector<char>().swap(bytes);
  }
  HWND window = CreateReferenceWindow(instance);
  if (!window) return 3;
  g_combo = CreateCombo(window);
  if (!g_combo || !(utf8 ? AddNames(g_combo, CutNames(wide)) : AddNames(g_combo, CutNames(bytes)))) return 4;
  ShowWindow(window, showCommand);
  SetFocus(g_combo);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
