// A stand-in for the host editor in tests and demonstrations: a top-level window of
// class "EmEditorMainFrame3" whose direct child, class "EmEditorView", behaves like a
// multi-line edit control. It can record every text that arrives by EM_REPLACESEL.
//
//   stand_in_editor [--text <ansi text>] [--caret <n>] [--record <file>]
//                   [--title <title>] [--pos <x>,<y>] [--timeout <ms>] [--unicode utf8|utf16]
//                   [--mute-getsel 1]
//
// --text   the view's initial text
// --caret  the caret's character index in that text (EM_SETSEL n, n)
// --record after each EM_REPLACESEL, <file> holds all texts received so far, joined
//          without separators, bytes exactly as they arrived
// --unicode makes the editor a Unicode program: its window classes are registered
//          with the W functions, so a text sent with SendMessageW arrives as UTF-16
//          unchanged and one sent with SendMessageA arrives as the system converted
//          it. The record then holds the UTF-16 texts, written as UTF-8 or UTF-16LE.
// --pos    the window's top-left corner on the screen (default 100,100); its size is fixed
// --timeout closes the window after so many milliseconds
// --mute-getsel makes the view a view that does not tell its selection: EM_GETSEL
//          gives 0 and writes nothing, as for a window that does not know the message
//
// Exit code 0 after the window closed, 2 for a bad command line, 1 when the window
// could not be made.
#include <windows.h>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "record_file_win32.h"

namespace {

constexpr const char* kMainClass = "EmEditorMainFrame3";
constexpr const char* kViewClass = "EmEditorView";
constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr UINT_PTR kTimeoutTimer = 1;

enum class Unicode { Off, Utf8, Utf16 };

struct Options {
  Unicode unicode = Unicode::Off;
  std::string text;
  std::optional<int> caret;
  std::string recordPath;
  std::string title = "Stand-in editor";
  int x = 100;
  int y = 100;
  UINT timeoutMs = 0;
  bool muteGetSel = false;
};

// What the windows need to reach: the options, the edit control's own procedure and
// the texts received so far.
struct Editor {
  Options options;
  WNDPROC editProc = nullptr;
  HWND view = nullptr;
  std::string received;       // an ANSI view: the bytes
  std::wstring receivedWide;  // a Unicode view: the UTF-16 text
};
Editor g_editor;

bool IsUnicode() { return g_editor.options.unicode != Unicode::Off; }

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

bool ParsePosition(std::string_view text, int& x, int& y) {
  const std::size_t comma = text.find(',');
  return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), x) &&
         ParseNumber(text.substr(comma + 1), y);
}

bool ParseCaret(std::string_view text, std::optional<int>& caret) {
  int value = 0;
  if (!ParseNumber(text, value) || value < 0) return false;
  caret = value;
  return true;
}

bool ParseUnicode(std::string_view text, Unicode& unicode) {
  unicode = text == "utf8" ? Unicode::Utf8 : text == "utf16" ? Unicode::Utf16 : Unicode::Off;
  return unicode != Unicode::Off;
}

bool ParseOption(std::string_view name, std::string_view value, Options& options) {
  if (name == "--pos") return ParsePosition(value, options.x, options.y);
  if (name == "--unicode") return ParseUnicode(value, options.unicode);
  if (name == "--timeout") return ParseNumber(value, options.timeoutMs);
  if (name == "--caret") return ParseCaret(value, options.caret);
  if (name == "--mute-getsel") return (options.muteGetSel = value == "1");
  std::string* text = name == "--text"     ? &options.text
                      : name == "--record" ? &options.recordPath
                      : name == "--title"  ? &options.title
                                           : nullptr;
  if (text == nullptr) return false;
  *text = value;
  return true;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc || !ParseOption(argv[i], argv[i + 1], options)) return std::nullopt;
  }
  return options;
}

void RecordReplacement(const char* text) {
  if (g_editor.options.recordPath.empty() || text == nullptr) return;
  g_editor.received += text;
  tavrin::tools::WriteRecordFile(g_editor.options.recordPath, g_editor.received);
}

// UTF-8 by WideCharToMultiByte; a lone surrogate becomes U+FFFD there, so a test that
// must see every unit asks for UTF-16LE.
std::string RecordBytes(const std::wstring& text) {
  if (g_editor.options.unicode == Unicode::Utf16) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  }
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

void RecordReplacement(const wchar_t* text) {
  if (g_editor.options.recordPath.empty() || text == nullptr) return;
  g_editor.receivedWide += text;
  tavrin::tools::WriteRecordFile(g_editor.options.recordPath, RecordBytes(g_editor.receivedWide));
}

// An ANSI view: the text arrives as bytes of the ANSI code page.
LRESULT CALLBACK ViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == EM_GETSEL && g_editor.options.muteGetSel) return 0;
  if (message == EM_REPLACESEL) RecordReplacement(reinterpret_cast<const char*>(lParam));
  return CallWindowProcA(g_editor.editProc, hwnd, message, wParam, lParam);
}

// A Unicode view: the text arrives as UTF-16.
LRESULT CALLBACK ViewProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == EM_GETSEL && g_editor.options.muteGetSel) return 0;
  if (message == EM_REPLACESEL) RecordReplacement(reinterpret_cast<const wchar_t*>(lParam));
  return CallWindowProcW(g_editor.editProc, hwnd, message, wParam, lParam);
}

HWND CreateView(HWND main) {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
  HWND view = CreateWindowExA(WS_EX_CLIENTEDGE, kViewClass, "", style, 0, 0, 0, 0, main, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (view == nullptr) return nullptr;
  SetWindowTextA(view, g_editor.options.text.c_str());
  if (g_editor.options.caret) SendMessageA(view, EM_SETSEL, *g_editor.options.caret, *g_editor.options.caret);
  return view;
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      g_editor.view = CreateView(hwnd);
      return g_editor.view != nullptr ? 0 : -1;
    case WM_SIZE:
      MoveWindow(g_editor.view, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      SetFocus(g_editor.view);
      return 0;
    case WM_TIMER:
      if (wParam == kTimeoutTimer) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return IsUnicode() ? DefWindowProcW(hwnd, message, wParam, lParam)
                         : DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

// "EmEditorView" is the system's EDIT class under another name, so that EM_REPLACESEL
// and everything else works exactly as in an edit control.
bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXA view{};
  view.cbSize = sizeof(view);
  if (!GetClassInfoExA(nullptr, "EDIT", &view)) return false;
  g_editor.editProc = view.lpfnWndProc;
  view.lpfnWndProc = ViewProc;
  view.hInstance = instance;
  view.lpszClassName = kViewClass;

  WNDCLASSEXA main{};
  main.cbSize = sizeof(main);
  main.lpfnWndProc = MainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  main.lpszClassName = kMainClass;
  return RegisterClassExA(&view) != 0 && RegisterClassExA(&main) != 0;
}

// The same classes registered with the W functions, which makes their windows
// Unicode windows; the A functions still create them, with their texts converted.
bool RegisterClassesW(HINSTANCE instance) {
  WNDCLASSEXW view{};
  view.cbSize = sizeof(view);
  if (!GetClassInfoExW(nullptr, L"EDIT", &view)) return false;
  g_editor.editProc = view.lpfnWndProc;
  view.lpfnWndProc = ViewProcW;
  view.hInstance = instance;
  view.lpszClassName = L"EmEditorView";

  WNDCLASSEXW main{};
  main.cbSize = sizeof(main);
  main.lpfnWndProc = MainProc;
  main.hInstance = instance;
  main.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  main.lpszClassName = L"EmEditorMainFrame3";
  return RegisterClassExW(&view) != 0 && RegisterClassExW(&main) != 0;
}

int RunMessageLoop() {
  MSG message;
  while ((IsUnicode() ? GetMessageW(&message, nullptr, 0, 0) : GetMessageA(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    if (IsUnicode()) {
      DispatchMessageW(&message);
    } else {
      DispatchMessageA(&message);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 2;
  g_editor.options = *options;

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!(IsUnicode() ? RegisterClassesW(instance) : RegisterClasses(instance))) return 1;
  const HWND main =
      CreateWindowExA(0, kMainClass, g_editor.options.title.c_str(), WS_OVERLAPPEDWINDOW, g_editor.options.x,
                      g_editor.options.y, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (main == nullptr) return 1;
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  SetFocus(g_editor.view);
  if (g_editor.options.timeoutMs > 0) SetTimer(main, kTimeoutTimer, g_editor.options.timeoutMs, nullptr);
  return RunMessageLoop();
}
