#include "ui/picker_preview_win32.h"

#include "common/text_convert_win32.h"
#include "ui/drop_down_win32.h"
#include "ui/picker_field_win32.h"
#include "ui/preview_choice.h"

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

void PickerPreview::NoteCompletion(int entry, std::string fieldText) {
  completedEntry_ = entry;
  completedText_ = std::move(fieldText);
}

void PickerPreview::Refresh(DropDown& dropDown, const PickerField& field) {
  refreshPending_ = false;
  const std::string_view text = On() ? SnippetText(dropDown, field) : std::string_view();
  if (text.empty()) return Hide();
  if (!tip_) tip_.emplace(owner_, font_, dpi_);
  const PreviewAnchor anchor{dropDown.List(), source_.caretLine ? source_.caretLine() : std::nullopt};
  tip_->Show(WrapPreview(text, IsAnsiLeadByte, AnsiToUtf16), anchor);
}

void PickerPreview::Hide() {
  if (tip_) tip_->Hide();
}

// The current entry's text when Enter would insert it for the field's text, taken from
// the entry's own line; empty otherwise.
//
// Unicode lists plug in here: the same query over char16_t, a PreviewQueryOf<char16_t>
// of the field's UTF-16 text with the completion's record in UTF-16, over the list's
// std::u16string_view lines, with its Utf16CaseFold and Enter's UTF-16 comparison of
// names; the text found then goes to WrapPreview(std::u16string_view) in Refresh,
// which needs no conversion.
std::string_view PickerPreview::SnippetText(DropDown& dropDown, const PickerField& field) const {
  const int current = dropDown.Current();
  if (current < 0) return {};
  const std::string fieldText = field.Text();
  const PreviewQuery query{fieldText, current, completedEntry_, completedText_};
  return PreviewSnippetText(*source_.Lines, query, dropDown.Fold(), AnsiEqualsIgnoreCase);
}

}  // namespace tavrin
