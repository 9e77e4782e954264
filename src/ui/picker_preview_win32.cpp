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

void PickerPreview::NoteCompletion(int entry, std::u16string fieldText) {
  completedEntry_ = entry;
  completedText_ = std::move(fieldText);
}

void PickerPreview::Refresh(DropDown& dropDown, const PickerField& field) {
  refreshPending_ = false;
  const PreviewLines lines = On() ? LinesToShow(dropDown, field) : PreviewLines();
  if (lines.empty()) return Hide();
  if (!tip_) tip_.emplace(owner_, font_, dpi_);
  const PreviewAnchor anchor{dropDown.List(), source_.caretLine ? source_.caretLine() : std::nullopt};
  tip_->Show(lines, anchor);
}

void PickerPreview::Hide() {
  if (tip_) tip_->Hide();
}

// The current entry's text, as the tip shows it, when Enter would insert it for the
// field's text; none otherwise. The text comes from the entry's own line: a Unicode
// list's as it holds it, a code-page list's converted for display only.
PreviewLines PickerPreview::LinesToShow(DropDown& dropDown, const PickerField& field) const {
  const int current = dropDown.Current();
  if (current < 0) return {};
  const std::u16string fieldText = field.Text();
  if (dropDown.IsUnicode()) {
    const PreviewQueryOf<char16_t> query{fieldText, current, completedEntry_, completedText_};
    return WrapPreview(PreviewSnippetText(*source_.UnicodeLines, query, dropDown.UnicodeFold(), Utf16EqualsIgnoreCase));
  }
  // A field's character that the code page cannot hold names no snippet of such a list.
  const std::optional<std::string> name = Utf16ToAnsiExactly(fieldText);
  if (!name) return {};
  const std::string completed = Utf16ToAnsiExactly(completedText_).value_or(std::string());
  const PreviewQuery query{*name, current, completedEntry_, completed};
  return WrapPreview(PreviewSnippetText(*source_.Lines, query, dropDown.CodePageFold(), AnsiEqualsIgnoreCase),
                     IsAnsiLeadByte, AnsiToUtf16);
}

}  // namespace tavrin
