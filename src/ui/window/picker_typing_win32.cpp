// How the picker window answers its field: the key-down stage (the key handler, and
// the list's moves where the list cannot make them), and the character stage (the key
// handler, the completion, then the field with the list's search spared).
#include <windows.h>

#include <algorithm>

#include "common/text_convert_win32.h"
#include "common/text_walk.h"
#include "ui/window/picker_window_win32.h"

namespace tavrin {
namespace {

constexpr int kPageRows = 8;  // the rows the open list shows

KeyModifiers ModifiersOf(LPARAM flags) {
  KeyModifiers modifiers;
  modifiers.Shift = GetKeyState(VK_SHIFT) < 0;
  modifiers.Ctrl = GetKeyState(VK_CONTROL) < 0;
  modifiers.Alt = (HIWORD(flags) & KF_ALTDOWN) != 0;
  return modifiers;
}

// How far the list's current entry moves on a key, 0 for a key that does not move it.
int RowsMovedBy(WPARAM key) {
  switch (key) {
    case VK_DOWN:
      return 1;
    case VK_UP:
      return -1;
    case VK_NEXT:
      return kPageRows;
    case VK_PRIOR:
      return -kPageRows;
    default:
      return 0;
  }
}

}  // namespace

// Key-down stage. True when the field's own handling must not see the key.
bool TTavrin::OnFieldKeyDown(UINT message, WPARAM key, LPARAM flags) {
  if (keys_.Closing()) return message == WM_KEYDOWN;  // Alt+F4 still asks to close again
  preview_.RefreshSoon();
  if (filling_) return OnFillingKeyDown(message, key, ModifiersOf(flags));
  if (key == VK_TAB) return true;  // focus navigation: nothing to do
  keys_.ComboKeyDown(static_cast<std::uint16_t>(key), ModifiersOf(flags));
  if (keys_.Closing()) return false;
  // Up, Down, PageUp and PageDown (without Alt, which opens the list) move as the
  // model says, through the found entries or the whole list, open or closed.
  if (RowsMovedBy(key) != 0 && !(HIWORD(flags) & KF_ALTDOWN)) {
    Move(RowsMovedBy(key));
    return true;
  }
  // Enter and Esc act at the character stage; the list must not take them first.
  return key == VK_RETURN || key == VK_ESCAPE;
}

void TTavrin::Move(int rows) {
  CatchUpWithField();
  if (const auto shown = model_.Move(rows)) ShowChoice(*shown);
}

// The chosen entry's whole name fills the field, selected; the list that it was
// chosen from shows it current.
void TTavrin::ShowChoice(const PickerModel::Shown& shown) {
  ShowSearch();
  if (shown.InFound) {
    dropDown_.MakeCurrent(-1);
    found_.ShowChosen(static_cast<int>(shown.Row));
  } else {
    dropDown_.MakeCurrent(static_cast<int>(shown.Row));
  }
  const std::u16string& name = model_.Text();
  field_.Write({name, 0, CountChars(std::u16string_view(name), Utf16Walk{})});
  preview_.RefreshSoon();
}

// Character stage: the key handler, then the completion, then the field.
void TTavrin::OnFieldCharacter(const std::wstring& character) {
  if (keys_.Closing() || character == L"\t") return;
  preview_.RefreshSoon();
  if (filling_) return OnFillingCharacter(character);
  const auto enterTarget = [this] {
    CatchUpWithField();
    return EnterTargetOf(model_.LineForEnter());
  };
  if (keys_.ComboKeyPress(WideToUtf8(character), enterTarget) || keys_.Closing()) return;
  std::optional<Utf16ListSearchResult> listSearch;
  if (ApplyCompletion(AsUtf16(character), listSearch)) return;
  if (dropDown_.TypeSparingSearch([&] { field_.TypeCharacter(character); })) FollowEdit(listSearch);
}

// Whatever changed the text, the list follows it as it follows a typed character.
void TTavrin::OnFieldEdit(const std::function<void()>& edit) {
  if (filling_) return OnFillingEdit(edit);
  if (!dropDown_.TypeSparingSearch(edit)) return;
  FollowEdit(std::nullopt);
  preview_.RefreshSoon();
}

// The user's own edit of the field: the list follows the text, and the model takes
// it, searching for it where it begins no name.
void TTavrin::FollowEdit(const std::optional<Utf16ListSearchResult>& listSearch) {
  std::u16string text = field_.Text();
  const TextMatches matches = dropDown_.FollowText(text, listSearch);
  model_.Edited(std::move(text), matches, dropDown_.Dropped());
  ShowSearch();
}

// True when the completion consumed the character. When it leaves the character to
// the field, listSearch tells what the list's own search finds for the typed prefix.
bool TTavrin::ApplyCompletion(std::u16string_view character, std::optional<Utf16ListSearchResult>& listSearch) {
  const Utf16CompletionResult result = dropDown_.Complete(field_.Read(), character, listSearch);
  switch (result.Kind) {
    case CompletionOutcome::PassToField:
      return false;
    case CompletionOutcome::NoChange:
      return true;
    case CompletionOutcome::Update:
      dropDown_.MakeCurrent(result.CurrentEntry);
      field_.Write(result.Field);
      model_.Completed(result.Field.Text, result.CurrentEntry);
      ShowSearch();
      return true;
  }
  return false;
}

void TTavrin::CatchUpWithField() { model_.FieldShows(field_.Text(), dropDown_.ListCurrent()); }

HWND TTavrin::OpenList() const { return found_.Showing() ? found_.Handle() : dropDown_.List(); }

}  // namespace tavrin
