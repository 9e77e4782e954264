/*
 * Drives the preview tip. Notifications and moves go through RefreshSoon, which posts one
 * kRefreshMessage to the owner. Refresh or RefreshFilling runs for that message, clears the
 * pending flag, builds the lines and hands them to Show, which hides the tip when there are no
 * lines.
 */
#include "ui/preview/picker_preview_win32.h"

#include <utility>

#include "ui/common/preview_text.h"

namespace tavrin {

void PickerPreview::Attach(HWND owner, HFONT font, int dpi) {
  owner_ = owner;
  font_ = font;
  dpi_ = dpi;
}

void PickerPreview::RefreshSoon() {
  if (refreshPending_ || !On()) return;
  // A post that fails leaves the flag false, so the next change tries again; while a post is
  // pending, later calls add no second message.
  refreshPending_ = PostMessageW(owner_, kRefreshMessage, 0, 0) != FALSE;
}

void PickerPreview::OnComboNotification(WORD code) {
  if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == CBN_DROPDOWN || code == CBN_CLOSEUP) RefreshSoon();
}

void PickerPreview::OnPickerMoved() {
  if (tip_ && tip_->Handle() && IsWindowVisible(tip_->Handle())) RefreshSoon();
}

void PickerPreview::Refresh(const PickerModel& model, HWND openList) {
  refreshPending_ = false;
  PreviewLines lines;
  // When the preview is off or the model has no list, the lines stay empty and Show hides the tip.
  if (On() && model.List()) lines = PreviewOf(*model.List(), model.LineForEnter());
  Show(lines, openList);
}

void PickerPreview::RefreshFilling(const RenderedSnippet& snippet, HWND openList) {
  refreshPending_ = false;
  if (!On()) return Hide();
  MarkedPreview preview = WrapPreview(snippet.Text, snippet.Marked);
  Show(preview.Lines, openList, std::move(preview.Marks));
}

void PickerPreview::Show(const PreviewLines& lines, HWND openList, std::vector<PreviewMark> marks) {
  if (lines.empty()) return Hide();
  if (!tip_) tip_.emplace(owner_, font_, dpi_);
  const PreviewAnchor anchor{openList, source_.caretLine ? source_.caretLine() : std::nullopt};
  tip_->Show(lines, anchor, std::move(marks));
}

void PickerPreview::Hide() {
  if (tip_) tip_->Hide();
}

}  // namespace tavrin
