#pragma once
// The picker's two key handlers and its closing flag, free of windows: the Win32
// layer turns messages into these calls and the actions into system calls. Portable.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "files/snippet_list.h"

namespace tavrin {

struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

struct PickerActions {
  std::function<void()> findEditorWindows;
  // The text of the list's line as Enter inserts it.
  std::function<SnippetText(int line)> snippetOfLine;
  std::function<void(const SnippetText& text)> insertIntoEditor;
  std::function<void()> launchEditorOnList;
  std::function<void()> closeRequest;
};

class PickerKeys {
 public:
  explicit PickerKeys(PickerActions actions) : actions_(std::move(actions)) {}

  bool Closing() const { return closing_; }
  // Set by the first close request, whatever its source; never cleared.
  void MarkClosing() { closing_ = true; }

  // Character stage. True when the character is consumed: Enter and Esc always, and
  // every character once closing has begun or while an insertion is under way.
  // character: the typed character in UTF-8; lineForEnter: asked at Enter, the line
  // whose text it inserts (-1 for none): the first line of the field's name, or the
  // entry the user chose from a list.
  bool ComboKeyPress(std::string_view character, const std::function<int()>& lineForEnter);

  // Key-down stage; never consumes. Ctrl+D (Ctrl alone) launches the editor and closes.
  void ComboKeyDown(std::uint16_t virtualKey, KeyModifiers modifiers);

 private:
  PickerActions actions_;
  bool closing_ = false;
  // While the insertion waits for the editor, the system may hand this thread a
  // message sent to the field (another program's Enter); it must not insert again.
  bool inserting_ = false;
};

}  // namespace tavrin
