#include "ui/preview/preview_tip_win32.h"

#include <algorithm>
#include <utility>

#include "common/text_convert_win32.h"
#include "ui/common/window_class_win32.h"
#include "ui/preview/preview_place.h"

namespace tavrin {
namespace {

constexpr wchar_t kWindowClass[] = L"TavrinPreview";
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
// A tool window stays out of the taskbar; with "no activate" neither showing it nor
// clicking it makes it the active window.
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
constexpr UINT kTextFormat = DT_LEFT | DT_TOP | DT_NOPREFIX;
// Margins around the text, in pixels at 96 dots per inch.
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;

Rect32 Rect32Of(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

std::wstring Joined(const PreviewLines& lines) {
  std::wstring text;
  for (const std::u16string& line : lines) {
    if (!text.empty()) text += L"\r\n";
    text.append(reinterpret_cast<const wchar_t*>(line.data()), line.size());
  }
  return text;
}

// The owner's place, its monitor's work area and the open list's place.
PreviewPlacement PlacementBeside(HWND owner, const PreviewAnchor& anchor) {
  PreviewPlacement placement;
  RECT rect{};
  GetWindowRect(owner, &rect);
  placement.Picker = Rect32Of(rect);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  placement.WorkArea = Rect32Of(monitor.rcWork);
  if (anchor.DropDownList && IsWindowVisible(anchor.DropDownList) && GetWindowRect(anchor.DropDownList, &rect)) {
    placement.DropDown = Rect32Of(rect);
  }
  placement.CaretLine = anchor.CaretLine;
  return placement;
}

}  // namespace

PreviewTip::PreviewTip(HWND owner, HFONT font, int dpi) : owner_(owner), font_(font), dpi_(dpi) {}

PreviewTip::~PreviewTip() {
  if (window_) DestroyWindow(window_);
}

bool PreviewTip::EnsureWindow() {
  if (window_) return true;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(instance, kWindowClass, WindowProc, COLOR_INFOBK)) return false;
  // Owned by the picker: above it, and destroyed with it.
  CreateWindowExW(kExStyle, kWindowClass, L"", kStyle, 0, 0, 0, 0, owner_, nullptr, instance, this);
  return window_ != nullptr;
}

void PreviewTip::Show(const PreviewLines& lines, const PreviewAnchor& anchor, std::vector<PreviewMark> marks) {
  if (lines.empty()) return Hide();
  if (!EnsureWindow()) return;
  text_ = Joined(lines);
  lines_ = lines;
  marks_ = std::move(marks);
  // Also the window's text, which nothing draws, so that a screen reader or a test can
  // read what the tip shows.
  SetWindowTextW(window_, text_.c_str());
  const SIZE size = OuterSize();
  PreviewPlacement placement = PlacementBeside(owner_, anchor);
  placement.Width = size.cx;
  placement.Height = size.cy;
  const std::optional<Point32> corner = PlacePreview(placement);
  if (!corner) return Hide();
  SetWindowPos(window_, HWND_TOPMOST, corner->X, corner->Y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(window_, nullptr, TRUE);
}

void PreviewTip::Hide() {
  if (window_) ShowWindow(window_, SW_HIDE);
}

// The text's extent in the font, the margins and the border.
SIZE PreviewTip::OuterSize() const {
  RECT rect{};
  const HDC dc = GetDC(window_);
  const HGDIOBJ previous = SelectObject(dc, font_);
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &rect, kTextFormat | DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
  rect.right += 2 * Scaled(kMarginX);
  rect.bottom += 2 * Scaled(kMarginY);
  AdjustWindowRectEx(&rect, kStyle, FALSE, kExStyle);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void PreviewTip::Paint() const {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  RECT rect{};
  GetClientRect(window_, &rect);
  InflateRect(&rect, -Scaled(kMarginX), -Scaled(kMarginY));
  const HGDIOBJ previous = SelectObject(dc, font_);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &rect, kTextFormat);
  PaintMarks(dc, rect);
  SelectObject(dc, previous);
  EndPaint(window_, &paint);
}

// Each mark drawn again over the text, in the selection's colours, where the line's
// text before it ends; the lines are as high as the font, as DrawTextW sets them.
void PreviewTip::PaintMarks(HDC dc, const RECT& textRect) const {
  if (marks_.empty()) return;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const auto extent = [dc](std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, AsWide(text).data(), static_cast<int>(text.size()), &size);
    return size.cx;
  };
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  for (const PreviewMark& mark : marks_) {
    if (mark.Line >= lines_.size()) continue;
    const std::u16string_view line = lines_[mark.Line];
    const std::u16string_view marked = line.substr(std::min(mark.Start, line.size()), mark.Length);
    const LONG left = textRect.left + extent(line.substr(0, std::min(mark.Start, line.size())));
    const LONG top = textRect.top + static_cast<LONG>(mark.Line) * metrics.tmHeight;
    const LONG width = marked.empty() ? Scaled(2) : extent(marked);
    const RECT box{left, top, left + width, top + metrics.tmHeight};
    FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    TextOutW(dc, left, top, AsWide(marked).data(), static_cast<int>(marked.size()));
  }
}

// Nothing here can fail in a way that throws: no exception reaches the system.
LRESULT CALLBACK PreviewTip::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<PreviewTip*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<PreviewTip*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // a click goes to what lies beneath
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->window_ = nullptr;
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tavrin
