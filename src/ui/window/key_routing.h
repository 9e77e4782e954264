#pragma once
// The picker's two key handlers and its closing flag, free of windows: the Win32
// layer turns messages into these calls and the actions into system calls. Portable.
#include <cstdint>
#include <functional>
#include <optional>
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
  // The line's text has gone into the editor, once, just before the picker closes.
  // Unset: nothing.
  std::function<void(int line)> inserted;
  std::function<void()> launchEditorOnList;
  std::function<void()> closeRequest;
};

// What Enter inserts, as the window answers when Enter asks.
struct EnterTarget {
  int Line = -1;  // the line whose text goes in; -1: nothing goes in
  // The text, where the window made it (the line's fields filled in, its date, time
  // and clipboard read); unset: the line's text as snippetOfLine gives it.
  std::optional<SnippetText> Text = std::nullopt;
};

class PickerKeys {
 public:
  explicit PickerKeys(PickerActions actions) : actions_(std::move(actions)) {}

  bool Closing() const { return closing_; }
  // Set by the first close request, whatever its source; never cleared.
  void MarkClosing() { closing_ = true; }
  // Closing, or an insertion under way: no key may act.
  bool Busy() const { return closing_ || inserting_; }

  // Character stage. True when the character is consumed: Enter and Esc always, and
  // every character once closing has begun or while an insertion is under way.
  // character: the typed character in UTF-8; enterTarget: asked at Enter, what it
  // inserts: the first line of the field's name, or the entry the user chose from a
  // list, or the text of the fields the user filled in.
  bool ComboKeyPress(std::string_view character, const std::function<EnterTarget()>& enterTarget);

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
