// The picker window created inside the test, with actions of the test: what an input
// method hands over, the field's length, and the one handler boundary.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

#include <atomic>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/clipboard_win32.h"
#include "common/tavrin_error.h"
#include "common/types.h"
#include "files/snippet_file_win32.h"
#include "ui/window/picker_window_win32.h"

using tavrin::PickerActions;
using tavrin::TTavrin;

namespace {

constexpr DWORD kDeadlineMs = 5000;
// "よろしく" and "よい" in Shift-JIS, and a name that begins with neither.
// The list of three lines, whose names the drop-down holds: よろしく, よい, sig.
tavrin::SnippetList& TestList() {
  static tavrin::SnippetList list = tavrin::ReadSnippetList(
      "\x82\xe6\x82\xeb\x82\xb5\x82\xad=\r\n\x82\xe6\x82\xa2=\r\nsig=\r\n", tavrin::DesktopListSystem());
  return list;
}

// Handles what is queued for this thread; a quit request of a closing picker is
// dropped, since the test's own loop goes on.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

template <class Read, class Value>
Value Eventually(Read read, const Value& expected) {
  const ULONGLONG end = GetTickCount64() + kDeadlineMs;
  for (;;) {
    Pump();
    Value value = read();
    if (value == expected || GetTickCount64() >= end) return value;
    Sleep(10);
  }
}

struct Field {
  std::wstring text;
  DWORD selStart = 0;
  DWORD selEnd = 0;
  bool operator==(const Field&) const = default;
};

void PrintTo(const Field& field, std::ostream* out) {
  *out << "text of " << field.text.size() << " units";
  for (wchar_t unit : field.text.substr(0, 8)) *out << " " << std::hex << static_cast<unsigned>(unit) << std::dec;
  *out << ", selection " << field.selStart << "-" << field.selEnd;
}

// Actions that do nothing, with the changes a test makes to them.
using ActionsHook = std::function<void(PickerActions&)>;
PickerActions TestActions(const ActionsHook& hook) {
  PickerActions actions;
  actions.findEditorWindows = [] {};
  actions.snippetOfLine = [](int) { return tavrin::SnippetText(); };
  actions.insertIntoEditor = [](const tavrin::SnippetText&) {};
  actions.launchEditorOnList = [] {};
  if (hook) hook(actions);
  return actions;
}

// A picker whose list the creation handler fills; its close writes nothing.
class TestPicker {
 public:
  explicit TestPicker(const ActionsHook& hook = nullptr, TTavrin::CreateHandler alsoOnCreate = nullptr)
      : window_(
            L"Tavrin", TestActions(hook), [] {},
            [alsoOnCreate](TTavrin& form) {
              form.TakeList(TestList());
              if (alsoOnCreate) alsoOnCreate(form);
            }) {
    static const bool controls = [] {
      INITCOMMONCONTROLSEX init{sizeof(init), ICC_STANDARD_CLASSES};
      return InitCommonControlsEx(&init) != FALSE;
    }();
    EXPECT_TRUE(controls);
  }

  // The window's end asks this thread's loop to end; drop that request here.
  ~TestPicker() {
    if (window_.Handle()) DestroyWindow(window_.Handle());
    Pump();
  }
  TestPicker(const TestPicker&) = delete;
  TestPicker& operator=(const TestPicker&) = delete;

  bool Create() {
    if (!window_.Create(GetModuleHandleW(nullptr))) return false;
    const HWND combo = FindWindowExW(window_.Handle(), nullptr, L"ComboBox", nullptr);
    field_ = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    return field_ != nullptr;
  }

  void ShowWithFocus() const {
    ShowWindow(window_.Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(window_.Handle());
    SetFocus(field_);
    Pump();
  }

  HWND Window() const { return window_.Handle(); }
  HWND FieldWindow() const { return field_; }

  Field Read() const {
    Field field;
    field.text.resize(static_cast<std::size_t>(GetWindowTextLengthW(field_)) + 1);
    field.text.resize(
        static_cast<std::size_t>(GetWindowTextW(field_, field.text.data(), static_cast<int>(field.text.size()))));
    SendMessageW(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&field.selStart), reinterpret_cast<LPARAM>(&field.selEnd));
    return field;
  }

 private:
  TTavrin window_;
  HWND field_ = nullptr;
};

// Hands `text` to the field's input method as a finished composition.
bool ComposeAndComplete(HWND field, std::wstring text) {
  const HIMC context = ImmGetContext(field);
  if (!context) return false;
  const bool set = ImmSetCompositionStringW(context, SCS_SETSTR, text.data(),
                                            static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0);
  const bool completed = ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  ImmReleaseContext(field, context);
  return set && completed;
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Runs `trigger` on this thread while another thread waits for the message box that
// it shows, keeps the box's text and presses OK. Nothing when no box came.
std::optional<std::wstring> AnswerBoxDuring(const std::function<void()>& trigger) {
  const DWORD thread = GetCurrentThreadId();
  std::atomic<bool> triggerDone = false;
  std::optional<std::wstring> text;
  std::thread answerer([&] {
    const ULONGLONG end = GetTickCount64() + kDeadlineMs;
    while (GetTickCount64() < end) {
      HWND box = nullptr;
      EnumThreadWindows(thread, FindMessageBox, reinterpret_cast<LPARAM>(&box));
      if (box) {
        wchar_t message[256] = {};
        GetDlgItemTextW(box, 0xFFFF, message, 256);
        text = message;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      if (triggerDone) return;
      Sleep(10);
    }
  });
  trigger();
  triggerDone = true;
  answerer.join();
  return text;
}

const std::wstring kYoroshiku = L"\u3088\u308d\u3057\u304f";

TEST(PickerWindow, ComposedCharactersCompleteOnceLikeTypedOnes) {
  struct Row {
    const char* name;
    std::wstring composed;
    Field expected;
  };
  const Row rows[] = {
      {"a double-byte character that begins an entry", L"\u3088", {kYoroshiku, 1, 4}},
      {"a character that begins none", L"\u304b", {L"\u304b", 1, 1}},
      {"a surrogate pair", L"\U0002000B", {L"\U0002000B", 2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestPicker picker;
    ASSERT_TRUE(picker.Create());
    picker.ShowWithFocus();
    ASSERT_TRUE(ComposeAndComplete(picker.FieldWindow(), row.composed));
    EXPECT_EQ(Eventually([&] { return picker.Read(); }, row.expected), row.expected);
  }
}

// Ctrl+V arrives as the character 22 and passes the completion on to the field.
TEST(PickerWindow, FieldTakesAPasteLongerThanTheSystemsDefaultLimit) {
  TestPicker picker;
  ASSERT_TRUE(picker.Create());
  const std::wstring text(40000, L'x');
  ASSERT_TRUE(tavrin::testing::PutOnClipboard(text));

  SendMessageW(picker.FieldWindow(), WM_CHAR, 0x16, 1);
  EXPECT_EQ(picker.Read().text.size(), text.size());
}

template <class Error>
auto Throws(Error error) {
  return [error](auto&&...) -> tavrin::SnippetText { throw error; };
}

void HoldCtrl(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// Whatever a handler throws ends that handler with the standard error box; nothing
// goes on into the system's code, the window stays, and the handler's later steps
// (the completion, the field's own handling) do not run.
TEST(PickerWindow, EveryHandlerThatThrowsShowsTheErrorBoxAndTheWindowGoesOn) {
  const tavrin::TavrinError openError(
      "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab C:\\a.dat "
      "\xe3\x81\xaf\xe9\x96\x8b\xe3\x81\x91\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93");
  const std::wstring openMessage = L"ファイル C:\\a.dat は開けません.";
  const std::wstring outOfMemory = L"メモリが不足しています.";
  const std::wstring unknown = L"予期しないエラーが発生しました.";
  struct Row {
    const char* name;
    ActionsHook hook;
    TTavrin::CreateHandler onCreate;
    std::function<void(HWND field)> trigger;
    std::wstring message;
  };
  const auto sendChar = [](UINT message, WPARAM unit) {
    return [message, unit](HWND field) { SendMessageW(field, message, unit, 1); };
  };
  const Row rows[] = {
      {"creation", nullptr, Throws(openError), nullptr, openMessage},
      {"typed character", [&](PickerActions& a) { a.findEditorWindows = Throws(openError); }, nullptr,
       sendChar(WM_CHAR, L's'), openMessage},
      {"input-method character", [&](PickerActions& a) { a.findEditorWindows = Throws(openError); }, nullptr,
       sendChar(WM_IME_CHAR, L'\u3088'), openMessage},
      {"Enter, out of memory", [](PickerActions& a) { a.findEditorWindows = Throws(std::bad_alloc()); }, nullptr,
       sendChar(WM_CHAR, L'\r'), outOfMemory},
      {"Ctrl+D", [&](PickerActions& a) { a.launchEditorOnList = Throws(openError); }, nullptr,
       [](HWND field) {
         HoldCtrl(true);
         SendMessageW(field, WM_KEYDOWN, 'D', 1);
         HoldCtrl(false);
       },
       openMessage},
      {"an error of no known kind", [](PickerActions& a) { a.findEditorWindows = Throws(42); }, nullptr,
       sendChar(WM_CHAR, L's'), unknown},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestPicker picker(row.hook, row.onCreate);
    std::optional<std::wstring> message;
    if (!row.trigger) {
      message = AnswerBoxDuring([&] { EXPECT_TRUE(picker.Create()); });
    } else {
      ASSERT_TRUE(picker.Create());
      message = AnswerBoxDuring([&] { row.trigger(picker.FieldWindow()); });
    }
    EXPECT_EQ(message, row.message);
    EXPECT_TRUE(IsWindow(picker.Window()));
    EXPECT_EQ(picker.Read(), Field{}) << "a step after the failing one ran";
  }
}

}  // namespace

// The window scales its settings' pixels as MulDiv scales by the screen's dots per
// inch, wherever MulDiv gives a result at all.
TEST(ScaleForDpi, AgreesWithMulDiv) {
  for (const int dpi : {72, 96, 120, 144, 168, 192, 288}) {
    for (int pixels = -1000; pixels <= 1000; ++pixels) {
      ASSERT_EQ(tavrin::ScaleForDpi(pixels, dpi), MulDiv(pixels, dpi, 96)) << pixels << " at " << dpi;
    }
    for (const int pixels : {INT32_MAX / 3, -(INT32_MAX / 3), INT32_MAX / 4 + 7, INT32_MIN / 4 - 7}) {
      ASSERT_EQ(tavrin::ScaleForDpi(pixels, dpi), MulDiv(pixels, dpi, 96)) << pixels << " at " << dpi;
    }
  }
}
