// How the picker window fills in a snippet's fields: Enter on a snippet with fields
// begins the filling stage instead of inserting, the field then holds the current
// field's value and the caption tells which field of how many; Tab and Shift+Tab move
// between the fields, Enter inserts, Esc goes back to the name as it was. Meanwhile
// the lists stay closed, and typing neither completes nor finds.
#include <windows.h>

#include <utility>

#include "common/text_convert_win32.h"
#include "ui/window/picker_window_win32.h"

namespace tavrin {
namespace {

std::u16string CaptionOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return std::u16string(AsUtf16(text));
}

}  // namespace

// Only the line that Enter chose is parsed, and only here. A text with a date, a time
// or the clipboard but no field goes in at once, filled.
EnterTarget TTavrin::EnterTargetOf(int line) {
  if (line < 0 || !model_.List()) return {line};
  std::optional<SnippetTemplate<char16_t>> snippet = model_.List()->TemplateAt(line);
  if (!snippet) return {line};
  FillingStage stage(line, FieldFilling(std::move(*snippet), templateSystem_ ? templateSystem_() : TemplateSystem{}),
                     field_.Read());
  if (stage.FieldCount() == 0) return {line, stage.Text()};
  StartFilling(std::move(stage));
  return {};
}

void TTavrin::StartFilling(FillingStage stage) {
  foundBeforeFilling_ = found_.Showing();
  found_.Hide();
  captionBeforeFilling_ = CaptionOf(window_);
  filling_.emplace(std::move(stage));
  SendMessageW(dropDown_.Combo(), CB_SHOWDROPDOWN, FALSE, 0);
  ShowFillingField();
}

void TTavrin::ShowFillingField() {
  field_.Write(filling_->Field());
  SetCaption(filling_->Caption());
  preview_.RefreshSoon();
}

// Ctrl+D acts as ever. No key opens a list or moves through one; Alt+F4 still closes.
bool TTavrin::OnFillingKeyDown(UINT message, WPARAM key, KeyModifiers modifiers) {
  keys_.ComboKeyDown(static_cast<std::uint16_t>(key), modifiers);
  if (keys_.Closing()) return false;
  switch (key) {
    case VK_TAB:
      if (!keys_.Busy() && filling_->Tab(modifiers.Shift)) ShowFillingField();
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_RETURN:
    case VK_ESCAPE:
      return true;
    case VK_F4:
      return message == WM_KEYDOWN;
    default:
      return false;
  }
}

// Enter goes through the key handler, which guards the insertion and closes after it.
void TTavrin::OnFillingCharacter(const std::wstring& character) {
  if (keys_.Busy()) return;
  if (character == L"\x1b") return LeaveFilling();
  if (character == L"\r") {
    keys_.ComboKeyPress("\r", [this] { return EnterTarget{filling_->Line(), filling_->Text()}; });
    return;
  }
  if (character == L"\b") {
    field_.Write(FillingStage::Backspace(field_.Read()));
  } else {
    dropDown_.TypeSparingSearch([&] { field_.TypeCharacter(character); });
  }
  filling_->Edited(field_.Text());
}

void TTavrin::OnFillingEdit(const std::function<void()>& edit) {
  dropDown_.TypeSparingSearch(edit);
  filling_->Edited(field_.Text());
  preview_.RefreshSoon();
}

// A click on the arrow opens the whole list: it closes again, and the field shows the
// value, whatever the list wrote into it meanwhile.
void TTavrin::OnFillingComboNotification(WORD code) {
  if (code == CBN_DROPDOWN) PostMessageW(dropDown_.Combo(), CB_SHOWDROPDOWN, FALSE, 0);
  if (code == CBN_CLOSEUP) {
    dropDown_.OnClosed();
    field_.Write(filling_->Field());
  }
  preview_.RefreshSoon();
}

// The field, the caption and the found list as they were; the model never changed, so
// Enter fills in the same line again.
void TTavrin::LeaveFilling() {
  const Utf16FieldState name = filling_->NameInField();
  filling_.reset();
  SetCaption(captionBeforeFilling_);
  field_.Write(name);
  if (foundBeforeFilling_ && found_.Active()) found_.ShowChosen(model_.ChosenRow());
  preview_.RefreshSoon();
}

}  // namespace tavrin
