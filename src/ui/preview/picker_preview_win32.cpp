#include "ui/preview/picker_preview_win32.h"

#include "ui/drop_down/drop_down_win32.h"
#include "ui/finding/found_list_win32.h"
#include "ui/window/picker_field_win32.h"
#include "ui/preview/preview_choice.h"

namespace tavrin {

void PickerPreview::Attach(HWND owner, HFONT font, int dpi) {
  owner_ = owner;
  font_ = font;
  dpi_ = dpi;
}

void PickerPreview::RefreshSoon() {
  if (refreshPending_ || !On()) return;
  refreshPending_ = PostMessageW(owner_, kRefreshMessage, 0, 0) != FALSE;
}

void PickerPreview::OnComboNotification(WORD code) {
  if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE || code == CBN_DROPDOWN || code == CBN_CLOSEUP) RefreshSoon();
}

void PickerPreview::OnPickerMoved() {
  if (tip_ && tip_->Handle() && IsWindowVisible(tip_->Handle())) RefreshSoon();
}

void PickerPreview::NoteCompletion(int entry, std::u16string fieldText) {
  completedEntry_ = entry;
  completedText_ = std::move(fieldText);
}

void PickerPreview::Refresh(DropDown& dropDown, const PickerField& field, const FoundList& found) {
  refreshPending_ = false;
  PreviewLines lines;
  if (On()) {
    const int foundLine = found.CurrentLine();
    lines = foundLine >= 0 ? PreviewOf(*dropDown.Snippets(), foundLine) : LinesToShow(dropDown, field);
  }
  if (lines.empty()) return Hide();
  if (!tip_) tip_.emplace(owner_, font_, dpi_);
  const HWND openList = found.Showing() ? found.Handle() : dropDown.List();
  const PreviewAnchor anchor{openList, source_.caretLine ? source_.caretLine() : std::nullopt};
  tip_->Show(lines, anchor);
}

void PickerPreview::Hide() {
  if (tip_) tip_->Hide();
}

// The current entry's text, as the tip shows it, when Enter would insert it for the
// field's text; none otherwise.
PreviewLines PickerPreview::LinesToShow(DropDown& dropDown, const PickerField& field) const {
  const SnippetList* list = dropDown.Snippets();
  if (!list || dropDown.Current() < 0) return {};
  const std::u16string fieldText = field.Text();
  return PreviewOf(*list, PreviewLine(*list, {fieldText, dropDown.Current(), completedEntry_, completedText_}));
}

}  // namespace tavrin
