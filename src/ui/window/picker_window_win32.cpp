#include "ui/window/picker_window_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "ui/common/window_class_win32.h"
#include "ui/window/message_boxes_win32.h"

namespace tavrin {
namespace {

constexpr wchar_t kWindowClass[] = L"TTavrin";
constexpr UINT kDeactivatedMessage = WM_APP + 1;  // the application's deactivation, queued
constexpr int kComboId = 1;

// The designed layout, in pixels at 96 dots per inch.
constexpr int kClientWidth = 201;
constexpr int kClientHeight = 20;
constexpr int kOuterHeight = 47;
constexpr int kDesignedLeft = 755;
constexpr int kDesignedTop = 313;
constexpr int kFontHeight = 12;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

PickerActions WithCloseRequest(PickerActions actions, std::function<void()> closeRequest) {
  actions.closeRequest = std::move(closeRequest);
  return actions;
}

}  // namespace

TTavrin::TTavrin(std::wstring applicationTitle, PickerActions actions, std::function<void()> formClose,
                 CreateHandler formCreate)
    : boundary_(std::move(applicationTitle)),
      field_(boundary_),
      keys_(WithCloseRequest(std::move(actions), [this] { CloseRequest(); })),
      formClose_(std::move(formClose)),
      formCreate_(std::move(formCreate)) {}

TTavrin::~TTavrin() {
  if (window_) DestroyWindow(window_);
  if (font_) DeleteObject(font_);
}

bool TTavrin::Create(HINSTANCE instance) {
  if (!RegisterWindowClass(instance, kWindowClass, WindowProc, COLOR_BTNFACE)) return false;
  HDC screen = GetDC(nullptr);
  dpi_ = std::max(GetDeviceCaps(screen, LOGPIXELSY), 1);
  ReleaseDC(nullptr, screen);

  outerHeight_ = Scaled(kOuterHeight);
  RECT frame{0, 0, Scaled(kClientWidth), Scaled(kClientHeight)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  CreateWindowExW(kExStyle, kWindowClass, L"Tavrin", kStyle, kDesignedLeft, kDesignedTop, frame.right - frame.left,
                  outerHeight_, nullptr, nullptr, instance, this);
  if (!window_) return false;
  boundary_.Run([this] { formCreate_(*this); });
  return true;
}

void TTavrin::Show(int showCommand) {
  if (showCommand == SW_SHOWMINNOACTIVE) {
    ShowWindow(window_, SW_SHOWMINNOACTIVE);
  } else {
    ShowWindow(window_, showCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(window_);
  }
  DoWorkAfterShowing();
}

// The work is let go as soon as it has run, and with it what it holds (a list file's
// bytes until they are converted).
void TTavrin::DoWorkAfterShowing() {
  std::function<void()> work = std::move(afterShowing_);
  afterShowing_ = nullptr;
  if (work) boundary_.Run(work);
}

int TTavrin::Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }

LRESULT CALLBACK TTavrin::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TTavrin*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    self->boundary_.SetOwner(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TTavrin*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->OnNcDestroy();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  LRESULT result = message == WM_CREATE ? -1 : 0;
  self->boundary_.Run([&] { result = self->HandleMessage(message, wParam, lParam); });
  return result;
}

// The window and its controls are gone: no handle of theirs is used again.
void TTavrin::OnNcDestroy() {
  window_ = nullptr;
  boundary_.SetOwner(nullptr);
  dropDown_.Forget();
  field_.Forget();
  preview_.Forget();
  found_.Forget();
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
    case WM_SETFOCUS:
      if ((message == WM_SETFOCUS || LOWORD(wParam) != WA_INACTIVE) && dropDown_.Combo()) SetFocus(dropDown_.Combo());
      return 0;
    case WM_ACTIVATEAPP:
      if (wParam) return 0;
      preview_.Hide();
      found_.Hide();
      if (deactivationBound_) PostMessageW(window_, kDeactivatedMessage, 0, 0);
      return 0;
    case kDeactivatedMessage:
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
      if (LOWORD(wParam) == kComboId) OnComboNotification(HIWORD(wParam));
      return 0;
    case PickerPreview::kRefreshMessage:
      if (keys_.Closing()) return 0;
      if (filling_) {
        preview_.RefreshFilling(filling_->Preview(), OpenList());
        return 0;
      }
      CatchUpWithField();
      preview_.Refresh(model_, OpenList());
      return 0;
    case WM_MOVE:
      preview_.OnPickerMoved();
      found_.FollowField();
      return 0;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      return OnFoundListMessage(message, lParam);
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
  const HWND combo = CreateWindowExW(0, WC_COMBOBOXW, L"",
                                     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                     0, 0, client.right, Scaled(kClientHeight), window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
  if (!combo) return false;
  SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(combo, CB_LIMITTEXT, 0, 0);  // no limit on the length of the text
  if (!dropDown_.Attach(combo)) return false;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo, &info);
  // Without the field's subclass no key would reach the handlers: no use in such a window.
  if (!field_.Attach(combo, info.hwndItem, *this)) return false;
  preview_.Attach(window_, font_, dpi_);
  found_.Attach(window_, combo, font_, [this](std::size_t row) { OnFoundClicked(row); });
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
  GetWindowRect(dropDown_.Combo(), &field);
  return (outer.bottom - outer.top) - client.bottom + (field.bottom - field.top);
}

void TTavrin::OnComboNotification(WORD code) {
  if (filling_) return OnFillingComboNotification(code);
  if (code == CBN_DROPDOWN) {
    model_.LeaveSearch();  // the user asks for the whole list
    ShowSearch();
    dropDown_.OnOpening(model_.EntryToOpenAt());
    FitComboToClient();
  } else if (code == CBN_CLOSEUP) {
    dropDown_.OnClosed();
  } else if (code == CBN_SELCHANGE) {
    model_.ChoseInWholeList(dropDown_.ListCurrent());  // the list chose by itself: a click
    ShowSearch();
  }
  preview_.OnComboNotification(code);
}

bool TTavrin::IdleWorkPending() const {
  if (idleWorkFailed_ || keys_.Closing()) return false;
  return (found_.SearchPending() && !filling_) || FoundListToPrepare() || ScoresToPrepare() || dropDown_.FillPending();
}

bool TTavrin::FoundListToPrepare() const { return found_.PreparePending() && (!findOn_ || findOn_()); }
bool TTavrin::ScoresToPrepare() const { return scoresToPrepare_ && (!findOn_ || findOn_()); }

// The search first: the user waits for it. Then the found list is made, hidden, and the
// usage scores worked out, so that no key pays for them; then the fill. A failure is shown once, and the idle work ends
// with it.
void TTavrin::DoIdleWork() {
  idleWorkFailed_ = true;
  boundary_.Run([this] {
    if (found_.SearchPending() && !filling_) {
      SearchSlice();
    } else if (FoundListToPrepare()) {
      found_.Prepare();
    } else if (ScoresToPrepare()) {
      std::exchange(scoresToPrepare_, nullptr)();
    } else {
      dropDown_.FillSlice();
    }
    idleWorkFailed_ = false;
  });
}

void TTavrin::ShowMissingListMessage() { ShowSimpleMessageBox(boundary_.Title(), "DATファイルを記入して下さい"); }

void TTavrin::RequestEnd() {
  endRequested_ = true;
  PostQuitMessage(0);
}

// Every source of a close comes here. A failing close handler leaves the window open,
// still closing, and the next request tries again; once the application is ending,
// a late request (a deactivation already queued) changes nothing. A request made
// while the error box of a failing close is up is dropped rather than nesting a box.
void TTavrin::CloseRequest() {
  if (endRequested_ || closeInProgress_) return;
  keys_.MarkClosing();
  preview_.Hide();
  found_.Hide();
  closeInProgress_ = true;
  boundary_.Run([this] {
    FormClose();
    RequestEnd();
  });
  closeInProgress_ = false;
}

}  // namespace tavrin
