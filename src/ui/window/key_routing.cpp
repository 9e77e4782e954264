/*
 * Turns the picker's keys into the actions given at construction: Enter asks the window for its
 * target, inserts that text once and closes, Esc closes, and Ctrl+D alone launches the editor on
 * the list and closes; while closing_ or inserting_ is set, both handlers do nothing.
 */
#include "ui/window/key_routing.h"

namespace tavrin {
namespace {

constexpr std::uint16_t kVirtualKeyD = 0x44;
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\x1b";

bool IsCtrlAlone(KeyModifiers modifiers) { return modifiers.Ctrl && !modifiers.Shift && !modifiers.Alt; }

}  // namespace

// closeRequest is the window's close path: it marks closing and may end the program,
// so nothing of ours runs after it.
bool PickerKeys::ComboKeyPress(std::string_view character, const std::function<EnterTarget()>& enterTarget) {
  if (closing_ || inserting_) return true;
  actions_.findEditorWindows();
  if (character == kEnter) {
    const EnterTarget target = enterTarget();
    const int line = target.Line;
    if (line < 0) return true;
    // A text the window built wins over the line's stored text; an empty snippet inserts nothing
    // and leaves the picker open.
    const SnippetText snippet = target.Text ? *target.Text : actions_.snippetOfLine(line);
    if (snippet.Empty()) return true;
    inserting_ = true;
    // The guard clears inserting_ on every way out of this block, an exception from
    // insertIntoEditor included, so a failed insertion leaves no key blocked.
    struct ClearWhenDone {
      bool& flag;
      ~ClearWhenDone() { flag = false; }
    } clearWhenDone{inserting_};
    actions_.insertIntoEditor(snippet);
    if (actions_.inserted) actions_.inserted(line);
    actions_.closeRequest();
    return true;
  }
  if (character == kEsc) {
    actions_.closeRequest();
    return true;
  }
  return false;
}

void PickerKeys::ComboKeyDown(std::uint16_t virtualKey, KeyModifiers modifiers) {
  if (closing_ || inserting_) return;
  // Ctrl with Shift or Alt held does nothing.
  if (virtualKey != kVirtualKeyD || !IsCtrlAlone(modifiers)) return;
  actions_.launchEditorOnList();
  actions_.closeRequest();
}

}  // namespace tavrin
