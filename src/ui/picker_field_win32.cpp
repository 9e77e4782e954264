#include "ui/picker_field_win32.h"

#include <commctrl.h>

#include "common/text_convert_win32.h"

namespace tavrin {
namespace {

constexpr UINT_PTR kFieldSubclassId = 1;

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Characters of the ANSI code page in the first `units` UTF-16 units of text.
std::size_t CharsInWidePrefix(const std::wstring& text, DWORD units) {
  return CharCount(WideToAnsi(std::wstring_view(text).substr(0, units)), IsAnsiLeadByte);
}

// UTF-16 units in the first `chars` characters of an ANSI text.
WPARAM WideOffsetOfChar(const std::string& text, std::size_t chars) {
  return AnsiToWide(std::string_view(text).substr(0, ByteOffsetOfChar(text, chars, IsAnsiLeadByte))).size();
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
  if (message == WM_NCDESTROY) RemoveWindowSubclass(field, FieldProc, kFieldSubclassId);
  auto* picker = reinterpret_cast<PickerField*>(self);
  LRESULT result = 0;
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
      break;
    case WM_CHAR:
    case WM_IME_CHAR:
      OnUnit(static_cast<wchar_t>(wParam));
      return 0;
  }
  return DefSubclassProc(field_, message, wParam, lParam);
}

void PickerField::OnUnit(wchar_t unit) {
  if (IS_HIGH_SURROGATE(unit)) {
    pendingHighSurrogate_ = unit;
    return;
  }
  std::wstring whole(1, unit);
  if (pendingHighSurrogate_ && IS_LOW_SURROGATE(unit)) whole.insert(whole.begin(), pendingHighSurrogate_);
  pendingHighSurrogate_ = 0;
  events_->OnFieldCharacter(whole);
}

void PickerField::TypeCharacter(const std::wstring& character) const {
  for (const wchar_t unit : character) DefSubclassProc(field_, WM_CHAR, unit, 1);
}

std::string PickerField::Text() const { return WideToAnsi(WindowTextOf(combo_)); }

FieldState PickerField::Read() const {
  const std::wstring text = WindowTextOf(field_);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return FieldState{WideToAnsi(text), CharsInWidePrefix(text, start), CharsInWidePrefix(text, end)};
}

void PickerField::Write(const FieldState& state) const {
  SetWindowTextW(combo_, AnsiToWide(state.Text).c_str());
  SendMessageW(field_, EM_SETSEL, WideOffsetOfChar(state.Text, state.SelStart),
               static_cast<LPARAM>(WideOffsetOfChar(state.Text, state.SelEnd)));
}

}  // namespace tavrin
