#pragma once
// ComboBox1's edit field: a subclass turns the field's messages into the picker's
// key-down and whole-character events (a surrogate pair assembled into one
// character), and the field's text and selection are read and written here, in UTF-16
// with positions counted in characters (a surrogate pair is one).
#include <windows.h>

#include <functional>
#include <string>

#include "ui/drop_down/completion.h"
#include "ui/window/handler_boundary_win32.h"

namespace tavrin {

class FieldEvents {
 public:
  // Key-down stage. True when the field's own handling must not see the key.
  virtual bool OnFieldKeyDown(UINT message, WPARAM key, LPARAM flags) = 0;
  // Character stage: one whole character, one UTF-16 unit or a surrogate pair. What
  // the handler leaves to the field it hands over with TypeCharacter.
  virtual void OnFieldCharacter(const std::wstring& character) = 0;
  // Any other change the field makes to its text (Delete, Shift+Insert, the context
  // menu's paste and cut): `edit` is the field's own handling.
  virtual void OnFieldEdit(const std::function<void()>& edit) = 0;
  // The mouse wheel turned by `delta` over the field; true when taken.
  virtual bool OnFieldWheel(int delta) = 0;

 protected:
  ~FieldEvents() = default;
};

class PickerField {
 public:
  explicit PickerField(HandlerBoundary& boundary) : boundary_(boundary) {}

  // Subclasses the combo box's edit field; false when the system refuses.
  bool Attach(HWND combo, HWND field, FieldEvents& events);
  void Forget() { combo_ = field_ = nullptr; }

  std::u16string Text() const;
  Utf16FieldState Read() const;
  // Setting the text of a combo box's field makes no change notification, so the
  // list does not search for it: its current entry stays.
  void Write(const Utf16FieldState& state) const;
  // The field's own handling of a typed character.
  void TypeCharacter(const std::wstring& character) const;

 private:
  static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnUnit(wchar_t unit);
  LRESULT Edit(UINT message, WPARAM wParam, LPARAM lParam);

  HandlerBoundary& boundary_;
  FieldEvents* events_ = nullptr;
  HWND combo_ = nullptr;
  HWND field_ = nullptr;
  wchar_t pendingHighSurrogate_ = 0;
};

}  // namespace tavrin
