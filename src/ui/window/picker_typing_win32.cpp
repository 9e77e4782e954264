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
  if (key == VK_TAB) return true;  // focus navigation: nothing to do
  keys_.ComboKeyDown(static_cast<std::uint16_t>(key), ModifiersOf(flags));
  if (keys_.Closing()) return false;
  if (MoveThroughFound(key, flags) || MoveFromEntryAhead(key, flags)) return true;
  if (RowsMovedBy(key) > 0) dropDown_.PrepareMove(RowsMovedBy(key));
  // Enter and Esc act at the character stage; the list must not take them first.
  return key == VK_RETURN || key == VK_ESCAPE;
}

// Up, Down, PageUp and PageDown (without Alt, which opens the list) move through the
// found entries as they move through the list: the entry's name fills the field,
// selected.
bool TTavrin::MoveThroughFound(WPARAM key, LPARAM flags) {
  const int rows = RowsMovedBy(key);
  if (rows == 0 || (HIWORD(flags) & KF_ALTDOWN) || !found_.Active()) return false;
  const int line = found_.Move(rows);
  if (line >= 0) OnFoundChosen(line);
  return true;
}

// The list moves from its current entry. A current entry that the fill has not
// reached yet is not in the list to move from, so the picker moves as the list would:
// the entry moved to becomes current and its whole name fills the field, selected.
bool TTavrin::MoveFromEntryAhead(WPARAM key, LPARAM flags) {
  const int rows = RowsMovedBy(key);
  if (rows == 0 || (HIWORD(flags) & KF_ALTDOWN) || !dropDown_.CurrentIsAhead()) return false;
  const auto last = static_cast<int>(dropDown_.Count()) - 1;
  const int entry = std::clamp(dropDown_.Current() + rows, 0, last);
  std::u16string name = dropDown_.NameAt(entry);
  const std::size_t chars = CountChars(std::u16string_view(name), Utf16Walk{});
  dropDown_.MakeCurrent(entry);
  field_.Write({std::move(name), 0, chars});
  return true;
}

// Character stage: the key handler, then the completion, then the field.
void TTavrin::OnFieldCharacter(const std::wstring& character) {
  if (keys_.Closing() || character == L"\t") return;
  preview_.RefreshSoon();
  const std::u16string_view typed = AsUtf16(character);
  if (keys_.ComboKeyPress(WideToUtf8(character), field_.Text(), found_.CurrentLine()) || keys_.Closing()) return;
  std::optional<Utf16ListSearchResult> listSearch;
  if (ApplyCompletion(typed, listSearch)) return;
  if (dropDown_.TypeSparingSearch([&] { field_.TypeCharacter(character); })) {
    const std::u16string text = field_.Text();
    FollowWithFinding(text, dropDown_.FollowText(text, listSearch));
  }
}

// Whatever changed the text, the list follows it as it follows a typed character.
void TTavrin::OnFieldEdit(const std::function<void()>& edit) {
  if (!dropDown_.TypeSparingSearch(edit)) return;
  const std::u16string text = field_.Text();
  FollowWithFinding(text, dropDown_.FollowText(text, std::nullopt));
  preview_.RefreshSoon();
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
      preview_.NoteCompletion(result.CurrentEntry, result.Field.Text);
      // A completed name begins with the text; after Backspace the text may begin none.
      FollowWithFinding(result.Field.Text, result.CurrentEntry >= 0 || dropDown_.NameStartsWith(result.Field.Text));
      return true;
  }
  return false;
}

}  // namespace tavrin
