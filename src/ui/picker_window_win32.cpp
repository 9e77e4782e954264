#include "ui/picker_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "common/text_convert_win32.h"
#include "editor/editor_link_win32.h"
#include "files/file_errors.h"
#include "files/settings_file_win32.h"
#include "ui/message_boxes_win32.h"

namespace tavrin {
namespace {

constexpr wchar_t kWindowClass[] = L"TTavrin";
constexpr UINT kQuitMessage = WM_APP + 1;  // the application's deactivation, queued
constexpr UINT_PTR kFieldSubclassId = 1;
constexpr UINT_PTR kComboSubclassId = 2;

// The drop-down takes this many names before the window is shown, every name of an
// ordinary list; a longer list gets the rest in slices of at most this many
// milliseconds between messages, each ended early by a message that arrives.
constexpr std::size_t kNamesBeforeShowing = 2048;
constexpr double kSliceMs = 8.0;
constexpr int kComboId = 1;

// The designed layout, in pixels at 96 dots per inch.
constexpr int kClientWidth = 201;
constexpr int kClientHeight = 20;
constexpr int kOuterHeight = 47;
constexpr int kDesignedLeft = 755;
constexpr int kDesignedTop = 313;
constexpr int kFontHeight = 12;
constexpr int kDropDownRows = 8;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

KeyModifiers ModifiersOf(LPARAM flags) {
  KeyModifiers modifiers;
  modifiers.Shift = GetKeyState(VK_SHIFT) < 0;
  modifiers.Ctrl = GetKeyState(VK_CONTROL) < 0;
  modifiers.Alt = (HIWORD(flags) & KF_ALTDOWN) != 0;
  return modifiers;
}

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Characters of the ANSI code page in the first `units` UTF-16 units of text.
std::size_t CharsInWidePrefix(const std::wstring& text, DWORD units) {
  return CharCount(WideToAnsi(std::wstring_view(text).substr(0, units)), IsAnsiLeadByte);
}

bool RegisterWindowClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

TTavrin::TTavrin(AppState& state, std::wstring applicationTitle, CreateHandler formCreate, ActionsHook actionsHook)
    : state_(state),
      title_(std::move(applicationTitle)),
      formCreate_(std::move(formCreate)),
      keys_(MakeActions(actionsHook)) {}

TTavrin::~TTavrin() {
  if (window_) DestroyWindow(window_);
  if (font_) DeleteObject(font_);
}

PickerActions TTavrin::MakeActions(const ActionsHook& hook) {
  PickerActions actions;
  actions.findEditorWindows = [this] {
    const EditorWindows found = FindEditorWindows();
    state_.EditorMainWindow = found.Main;
    state_.EditorViewWindow = found.View;
  };
  actions.lookUpSnippet = [this](std::string_view name) {
    return LookUpSnippet(state_.Snippets, name, IsAnsiLeadByte, AnsiEqualsIgnoreCase);
  };
  actions.insertIntoEditor = [this](const std::string& text) { InsertIntoEditor(state_.EditorViewWindow, text); };
  actions.launchEditorOnList = [this] {
    LaunchEditorOnList(state_.EditorPath, state_.ListFilePath, state_.LaunchCommandLine, DesktopLaunchOs());
  };
  actions.closeRequest = [this] { CloseRequest(); };
  if (hook) hook(actions);
  return actions;
}

bool TTavrin::Create(HINSTANCE instance) {
  if (!RegisterWindowClass(instance, WindowProc)) return false;
  HDC screen = GetDC(nullptr);
  dpi_ = std::max(GetDeviceCaps(screen, LOGPIXELSY), 1);
  ReleaseDC(nullptr, screen);

  outerHeight_ = Scaled(kOuterHeight);
  RECT frame{0, 0, Scaled(kClientWidth), Scaled(kClientHeight)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  CreateWindowExW(kExStyle, kWindowClass, L"Tavrin", kStyle, kDesignedLeft, kDesignedTop, frame.right - frame.left,
                  outerHeight_, nullptr, nullptr, instance, this);
  if (!window_) return false;
  RunHandler([this] { formCreate_(*this); });
  return true;
}

void TTavrin::Show(int showCommand) {
  if (showCommand == SW_SHOWMINNOACTIVE) {
    ShowWindow(window_, SW_SHOWMINNOACTIVE);
    return;
  }
  ShowWindow(window_, showCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  UpdateWindow(window_);
}

int TTavrin::Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }

LRESULT CALLBACK TTavrin::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TTavrin*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TTavrin*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = self->combo_ = self->field_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  LRESULT result = message == WM_CREATE ? -1 : 0;
  self->RunHandler([&] { result = self->HandleMessage(message, wParam, lParam); });
  return result;
}

LRESULT TTavrin::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_SIZE:
      FitComboToClient();
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
      if (!(position.flags & SWP_NOSIZE)) position.cy = outerHeight_;
      break;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && combo_) SetFocus(combo_);
      return 0;
    case WM_SETFOCUS:
      if (combo_) SetFocus(combo_);
      return 0;
    case WM_ACTIVATEAPP:
      if (!wParam && deactivationBound_) PostMessageW(window_, kQuitMessage, 0, 0);
      return 0;
    case kQuitMessage:
      Quit();
      return 0;
    case WM_CLOSE:
      CloseRequest();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) ExitProcess(0);  // log-off or shutdown: end without the close handler
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kComboId && HIWORD(wParam) == CBN_DROPDOWN) FitComboToClient();
      return 0;
    case WM_DESTROY:
      if (!endRequested_) PostQuitMessage(0);  // never leave the loop running without a window
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

bool TTavrin::OnCreate() {
  font_ =
      CreateFontW(-Scaled(kFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック");
  RECT client{};
  GetClientRect(window_, &client);
  combo_ = CreateWindowExW(0, WC_COMBOBOXW, L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0,
                           client.right, Scaled(kClientHeight), window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
  if (!combo_) return false;
  SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(combo_, CB_SETMINVISIBLE, kDropDownRows, 0);
  SendMessageW(combo_, CB_LIMITTEXT, 0, 0);  // no limit on the length of the text
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(combo_, &info) || !info.hwndItem) return false;
  field_ = info.hwndItem;
  list_ = info.hwndList;
  // Without the subclass no key would reach the handlers: no use in such a window.
  if (!SetWindowSubclass(field_, FieldProc, kFieldSubclassId, reinterpret_cast<DWORD_PTR>(this))) return false;
  FitComboToClient();
  outerHeight_ = FittedOuterHeight();
  RECT outer{};
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outerHeight_,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// At 96 dots per inch the designed 47. Elsewhere the frame around exactly the field's
// height, which follows the scaled font: a scaled 47 would clip the field or leave a
// gap below it.
int TTavrin::FittedOuterHeight() const {
  if (dpi_ == 96) return kOuterHeight;
  RECT outer{};
  RECT client{};
  RECT field{};
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  GetWindowRect(combo_, &field);
  return (outer.bottom - outer.top) - client.bottom + (field.bottom - field.top);
}

void TTavrin::OnGetMinMaxInfo(MINMAXINFO& info) const {
  const LONG height = outerHeight_;
  info.ptMinTrackSize.y = height;
  info.ptMaxTrackSize.y = height;
  info.ptMaxSize.y = height;
}

// The list fills the client width; its drop-down part shows the entries, at most 8
// rows and at least one.
void TTavrin::FitComboToClient() {
  if (!combo_) return;
  RECT client{};
  GetClientRect(window_, &client);
  RECT fieldRect{};
  GetWindowRect(combo_, &fieldRect);
  const auto count = static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
  const int rows = std::clamp(count, 1, kDropDownRows);
  const auto rowHeight = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
  const int height = (fieldRect.bottom - fieldRect.top) + rows * rowHeight + 2;
  SetWindowPos(combo_, nullptr, 0, 0, client.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TTavrin::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR self) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(field, FieldProc, kFieldSubclassId);
  auto* picker = reinterpret_cast<TTavrin*>(self);
  LRESULT result = 0;
  picker->RunHandler([&] { result = picker->HandleFieldMessage(field, message, wParam, lParam); });
  return result;
}

LRESULT TTavrin::HandleFieldMessage(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnFieldKeyDown(message, wParam, lParam)) return 0;
      break;
    case WM_CHAR:
      if (OnFieldChar(static_cast<wchar_t>(wParam))) return 0;
      break;
    case WM_IME_CHAR:
      OnFieldImeChar(field, static_cast<wchar_t>(wParam), lParam);
      return 0;
  }
  return DefSubclassProc(field, message, wParam, lParam);
}

// The list box searches all its entries whenever a typed character changes the field's
// text, which costs as much as the whole list per key. When the picker hands the
// character to the field itself, it already knows what that search finds (or finds
// it by its own far cheaper scan), so it updates the list as the search would and
// spares it.
LRESULT CALLBACK TTavrin::ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* picker = reinterpret_cast<TTavrin*>(self);
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == picker->field_) {
    picker->RunHandler([picker] { picker->FollowTypedText(); });
    return 0;
  }
  return DefSubclassProc(combo, message, wParam, lParam);
}

// What the list does when a typed character changes the field's text: the entry found
// for the text becomes current while the list is open, and the list scrolls to it.
void TTavrin::FollowTypedText() {
  const std::string text = FieldText();
  const int entry = listSearch_.ListText == text ? listSearch_.ListEntry : FindListEntry(text, names_, Fold());
  EnsureAdded(static_cast<std::size_t>(entry + 1));
  const bool dropped = SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(dropped ? entry : -1), 0);
  SendMessageW(list_, LB_SETCARETINDEX, static_cast<WPARAM>(std::max(entry, 0)), 0);
  SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(entry, 0)), 0);
}

// Key-down stage. True when the field's own handling must not see the key.
bool TTavrin::OnFieldKeyDown(UINT message, WPARAM key, LPARAM flags) {
  if (keys_.Closing()) return message == WM_KEYDOWN;  // Alt+F4 still asks to close again
  if (key == VK_TAB) return true;                     // focus navigation: nothing to do
  keys_.ComboKeyDown(static_cast<std::uint16_t>(key), ModifiersOf(flags));
  if ((key == VK_DOWN || key == VK_NEXT) && added_ < names_.size()) {
    // The next entries must be there before the list moves to them.
    const auto current = static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0));
    EnsureAdded(static_cast<std::size_t>(std::max(current, 0)) + (key == VK_NEXT ? kDropDownRows : 1) + 1);
  }
  // Enter and Esc act at the character stage; the list must not take them first.
  return key == VK_RETURN || key == VK_ESCAPE;
}

// Character stage. True when the character is consumed.
bool TTavrin::OnFieldChar(wchar_t unit) {
  if (keys_.Closing()) return true;
  if (IS_HIGH_SURROGATE(unit)) {
    pendingHighSurrogate_ = unit;
    return true;
  }
  std::wstring whole(1, unit);
  if (pendingHighSurrogate_ && IS_LOW_SURROGATE(unit)) whole.insert(whole.begin(), pendingHighSurrogate_);
  pendingHighSurrogate_ = 0;
  if (unit == L'\t') return true;

  const std::string character = WideToAnsi(whole);
  if (keys_.ComboKeyPress(character, FieldText()) || keys_.Closing()) return true;
  if (ApplyCompletion(character)) return true;
  TypeIntoField(whole);
  return true;
}

// The field's own character handling, a surrogate pair whole, with the list's search
// spared. The list is subclassed only for this: a subclass costs a lookup on every
// message, and the list takes a great many while it is filled.
void TTavrin::TypeIntoField(const std::wstring& units) {
  const bool spared = SetWindowSubclass(combo_, ComboProc, kComboSubclassId, reinterpret_cast<DWORD_PTR>(this));
  for (const wchar_t unit : units) DefSubclassProc(field_, WM_CHAR, unit, 1);
  if (spared) RemoveWindowSubclass(combo_, ComboProc, kComboSubclassId);
}

// An input method's character (a whole double-byte character, or one half of a
// surrogate pair) takes the same way as a typed one. What the character stage leaves
// goes to the field as a plain character, so that the field's own handling of the
// input method's message cannot put it in a second time.
void TTavrin::OnFieldImeChar(HWND field, wchar_t unit, LPARAM flags) {
  if (!OnFieldChar(unit)) DefSubclassProc(field, WM_CHAR, unit, flags);
}

bool TTavrin::ApplyCompletion(const std::string& character) {
  std::optional<ListSearchResult> listSearch;
  const CompletionResult result =
      CompleteCharacter(ReadField(), character, names_, IsAnsiLeadByte, Fold(), &listSearch);
  if (listSearch) listSearch_ = std::move(*listSearch);
  switch (result.Kind) {
    case CompletionResult::Outcome::PassToField:
      return false;
    case CompletionResult::Outcome::NoChange:
      return true;
    case CompletionResult::Outcome::Update:
      WriteField(result.Field, result.CurrentEntry);
      return true;
  }
  return false;
}

std::string TTavrin::FieldText() const { return WideToAnsi(WindowTextOf(combo_)); }

FieldState TTavrin::ReadField() const {
  const std::wstring text = WindowTextOf(field_);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return FieldState{WideToAnsi(text), CharsInWidePrefix(text, start), CharsInWidePrefix(text, end)};
}

// Setting the text of a combo box's field makes no change notification, so the list
// does not search for it: the entry made current here stays current.
void TTavrin::WriteField(const FieldState& field, int currentEntry) {
  EnsureAdded(static_cast<std::size_t>(currentEntry + 1));
  SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(currentEntry), 0);  // also resets the text
  SetWindowTextW(combo_, AnsiToWide(field.Text).c_str());
  const auto wideOffset = [&](std::size_t chars) {
    return AnsiToWide(std::string_view(field.Text).substr(0, ByteOffsetOfChar(field.Text, chars, IsAnsiLeadByte)))
        .size();
  };
  SendMessageW(field_, EM_SETSEL, wideOffset(field.SelStart), static_cast<LPARAM>(wideOffset(field.SelEnd)));
}

void TTavrin::SetOuterWidth(std::int32_t width) {
  SetWindowPos(window_, nullptr, 0, 0, width, outerHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTavrin::AppendEntries(std::vector<std::string_view> names) {
  names_ = std::move(names);
  AddNames(kNamesBeforeShowing, 0);
}

// Made at the first key that needs it (about a millisecond), not at start-up.
const CaseFold& TTavrin::Fold() {
  if (!fold_) fold_.emplace(AnsiCaseFold());
  return *fold_;
}

bool TTavrin::IdleWorkPending() const { return !idleWorkFailed_ && !keys_.Closing() && added_ < names_.size(); }

// A failure is shown once, and the idle work ends with it.
void TTavrin::DoIdleWork() {
  idleWorkFailed_ = true;
  RunHandler([this] {
    AddNames(names_.size(), kSliceMs);
    idleWorkFailed_ = false;
  });
}

void TTavrin::EnsureAdded(std::size_t count) {
  if (added_ < count) AddNames(count - added_, 0);
}

// Adds up to `count` further names, for at most budgetMs milliseconds when that is
// not 0. A name that the list refuses ends the filling: the entries added so far stay,
// and the completion no longer offers the names that did not make it.
void TTavrin::AddNames(std::size_t count, double budgetMs) {
  const std::size_t end = std::min(names_.size(), added_ + count);
  if (added_ >= end) return;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  struct RedrawAgain {
    HWND list;
    ~RedrawAgain() { SendMessageW(list, WM_SETREDRAW, TRUE, 0); }
  } redrawAgain{list_};
  LARGE_INTEGER frequency{};
  LARGE_INTEGER start{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  std::string name;  // one buffer for every name: the list needs each NUL-terminated
  while (added_ < end) {
    name.assign(names_[added_]);
    if (SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())) < 0) {
      names_.resize(added_);
      throw TavrinError("行を挿入できません");
    }
    ++added_;
    if (budgetMs > 0 && added_ % 256 == 0) {
      // A waiting message (a key, a paint, a close) ends the slice at once.
      if (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0) break;
      LARGE_INTEGER now{};
      QueryPerformanceCounter(&now);
      if (static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart) >=
          budgetMs) {
        break;
      }
    }
  }
}

void TTavrin::SetCaption(const std::string& ansiCaption) { SetWindowTextW(window_, AnsiToWide(ansiCaption).c_str()); }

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

void TTavrin::ShowMissingListMessage() { ShowSimpleMessageBox(title_, "DATファイルを記入して下さい"); }

void TTavrin::RequestEnd() {
  endRequested_ = true;
  PostQuitMessage(0);
}

void TTavrin::FormClose() {
  if (state_.EditorPath.empty()) SaveEmptyEditorPath(state_.SettingsPath);
}

// Every source of a close comes here. A failing close handler leaves the window open,
// still closing, and the next request tries again; once the application is ending,
// a late request (a deactivation already queued) changes nothing. A request made
// while the error box of a failing close is up is dropped rather than nesting a box.
void TTavrin::CloseRequest() {
  if (endRequested_ || closeInProgress_) return;
  keys_.MarkClosing();
  closeInProgress_ = true;
  RunHandler([this] {
    FormClose();
    RequestEnd();
  });
  closeInProgress_ = false;
}

// The one handler boundary: everything the window and field procedures run passes
// through it, and no exception goes on into the system's code. An error ends the
// handler at once and shows in the standard error box.
template <class Handler>
void TTavrin::RunHandler(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    ShowOutOfMemoryBox(window_, title_);
  } catch (const std::exception& error) {
    ShowError(error.what());
  } catch (...) {
    ShowUnknownErrorBox(window_, title_);
  }
}

// Building the box's text needs memory of its own.
void TTavrin::ShowError(const char* utf8Message) noexcept {
  try {
    ShowStandardErrorBox(window_, title_, utf8Message);
  } catch (...) {
    ShowOutOfMemoryBox(window_, title_);
  }
}

}  // namespace tavrin
