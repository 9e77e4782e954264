/*
 * Subclasses the combo box's edit field so that its messages reach FieldEvents: key-downs first,
 * whole characters assembled from UTF-16 units, wheel turns, and text changes made without a typed
 * character. Each message is handled through the HandlerBoundary, so no exception reaches the
 * system. Read and Write convert between the field's UTF-16 unit offsets and the character
 * positions the picker works in.
 */
#include "ui/window/picker_field_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "common/text_convert_win32.h"
#include "common/text_walk.h"
#include "common/unicode_text.h"

namespace tavrin {
namespace {

constexpr UINT_PTR kFieldSubclassId = 1;

std::u16string WindowTextOf(HWND window) {
  // The extra unit leaves room for the terminator that GetWindowTextW writes; the resize then
  // keeps only the units it copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return std::u16string(AsUtf16(text));
}

// Characters in the first `units` UTF-16 units of text.
std::size_t CharsInUnits(std::u16string_view text, DWORD units) {
  // An offset past the text's end counts as the whole text.
  return CountChars(text.substr(0, std::min<std::size_t>(units, text.size())), Utf16Walk{});
}

}  // namespace

bool PickerField::Attach(HWND combo, HWND field, FieldEvents& events) {
  combo_ = combo;
  field_ = field;
  events_ = &events;
  return SetWindowSubclass(field_, FieldProc, kFieldSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

LRESULT CALLBACK PickerField::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
  // Removed at WM_NCDESTROY, the field's last message, so the subclass never outlives the field.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(field, FieldProc, kFieldSubclassId);
  auto* picker = reinterpret_cast<PickerField*>(self);
  LRESULT result = 0;
  // An exception in a handler leaves result at 0 and shows an error box instead of unwinding into
  // the system.
  picker->boundary_.Run([&] { result = picker->HandleMessage(message, wParam, lParam); });
  return result;
}

// An input method's character (a whole double-byte character, or one half of a
// surrogate pair) takes the same way as a typed one; the field's own handling of the
// input method's message would put it in a second time.
LRESULT PickerField::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (events_->OnFieldKeyDown(message, wParam, lParam)) return 0;
      // Delete and Insert that the events left over still go through Edit, so their change to the
      // text is reported.
      if (message == WM_KEYDOWN && (wParam == VK_DELETE || wParam == VK_INSERT)) return Edit(message, wParam, lParam);
      break;
    case WM_CHAR:
    case WM_IME_CHAR:
      // The field's own handling never sees these messages here; a character reaches it only when
      // the handler calls TypeCharacter.
      OnUnit(static_cast<wchar_t>(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      if (events_->OnFieldWheel(GET_WHEEL_DELTA_WPARAM(wParam))) return 0;
      break;
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
      return Edit(message, wParam, lParam);
  }
  return DefSubclassProc(field_, message, wParam, lParam);
}

// Delete and Shift+Delete, Shift+Insert, and the context menu's commands (which the
// field sends itself) change the text without a typed character.
LRESULT PickerField::Edit(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  events_->OnFieldEdit([&] { result = DefSubclassProc(field_, message, wParam, lParam); });
  return result;
}

void PickerField::OnUnit(wchar_t unit) {
  // A high surrogate waits for the next unit; a lone low surrogate, or a unit after an unpaired
  // high one, goes out alone, and the pending half is dropped.
  if (IsHighSurrogate(unit)) {
    pendingHighSurrogate_ = unit;
    return;
  }
  std::wstring whole(1, unit);
  if (pendingHighSurrogate_ && IsLowSurrogate(unit)) whole.insert(whole.begin(), pendingHighSurrogate_);
  pendingHighSurrogate_ = 0;
  events_->OnFieldCharacter(whole);
}

void PickerField::TypeCharacter(const std::wstring& character) const {
  // Each unit goes as its own WM_CHAR with a repeat count of 1, straight to the handling past this
  // subclass, so no event fires for it again.
  for (const wchar_t unit : character) DefSubclassProc(field_, WM_CHAR, unit, 1);
}

std::u16string PickerField::Text() const { return WindowTextOf(combo_); }

Utf16FieldState PickerField::Read() const {
  std::u16string text = WindowTextOf(field_);
  DWORD start = 0;
  DWORD end = 0;
  // EM_GETSEL gives UTF-16 unit offsets, which become character counts: for "a" followed by a
  // surrogate pair with the caret at the end, unit 3 becomes character 2.
  SendMessageW(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::size_t selStart = CharsInUnits(text, start);
  const std::size_t selEnd = CharsInUnits(text, end);
  return Utf16FieldState{std::move(text), selStart, selEnd};
}

void PickerField::Write(const Utf16FieldState& state) const {
  const std::u16string_view text = state.Text;
  SetWindowTextW(combo_, AsWide(text).data());
  // Characters are mapped back to unit offsets, the reverse of Read's mapping.
  SendMessageW(field_, EM_SETSEL, OffsetOfChar(text, state.SelStart, Utf16Walk{}),
               static_cast<LPARAM>(OffsetOfChar(text, state.SelEnd, Utf16Walk{})));
}

}  // namespace tavrin
