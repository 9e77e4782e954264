#pragma once
// The preview tip: a small window in the system's tooltip colours beside the picker,
// showing a snippet's text in the picker's font. It never takes the activation or
// the focus (so the application's deactivation never fires because of it), is not
// in the taskbar, lets clicks pass to what lies beneath, and goes with the window
// that owns it. The window is made at the first Show, so a run that never shows the
// tip costs nothing.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/types.h"
#include "ui/common/preview_text.h"

namespace tavrin {

// What the tip must stand clear of, besides the picker window itself.
struct PreviewAnchor {
  HWND DropDownList = nullptr;      // the drop-down list when it is open; nullptr: closed
  std::optional<Rect32> CaretLine;  // the line being typed, in screen pixels, when known
};

class PreviewTip {
 public:
  // owner: the picker window; font: the picker's font, already scaled, which the
  // caller keeps alive; dpi: the screen's dots per inch, for the margins.
  PreviewTip(HWND owner, HFONT font, int dpi);
  ~PreviewTip();
  PreviewTip(const PreviewTip&) = delete;
  PreviewTip& operator=(const PreviewTip&) = delete;

  // Shows the lines beside the owner, sized to them, without activating anything.
  // No lines, or no place that leaves the field, the open list and the line being
  // typed uncovered inside the monitor's work area: the tip hides instead. `marks`
  // show in the system's selection colours (an empty one as a bar).
  void Show(const PreviewLines& lines, const PreviewAnchor& anchor, std::vector<PreviewMark> marks = {});
  void Hide();

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool EnsureWindow();
  SIZE OuterSize() const;
  void Paint() const;
  void PaintMarks(HDC dc, const RECT& textRect) const;
  int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }

  HWND owner_;
  HFONT font_;
  int dpi_;
  HWND window_ = nullptr;
  std::wstring text_;  // the lines, joined by line breaks
  PreviewLines lines_;
  std::vector<PreviewMark> marks_;
};

}  // namespace tavrin
