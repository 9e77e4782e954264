// How the picker window finds entries by words: a change of the field's text by the
// user that begins no name starts a search of the list; any other change, or an empty
// field, goes back to the whole list. Moving through the found entries writes their
// names into the field and never searches again.
#include <windows.h>

#include "common/text_walk.h"
#include "ui/window/picker_window_win32.h"

namespace tavrin {
void TTavrin::FollowWithFinding(const std::u16string& text, bool nameStarts) {
  const SnippetList* list = dropDown_.Snippets();
  if (text.empty() || nameStarts || !list || (findOn_ && !findOn_())) return found_.End();
  SendMessageW(dropDown_.Combo(), CB_SHOWDROPDOWN, FALSE, 0);
  found_.Start(*list, text);
}

void TTavrin::OnFoundChosen(int line) {
  std::u16string name = dropDown_.Snippets()->NameAt(static_cast<std::size_t>(line));
  const std::size_t chars = CountChars(std::u16string_view(name), Utf16Walk{});
  dropDown_.MakeCurrent(-1);
  field_.Write({std::move(name), 0, chars});
  preview_.RefreshSoon();
}

// The wheel scrolls the open found list, as it scrolls an open list.
bool TTavrin::OnFieldWheel(int delta) {
  if (!found_.Showing()) return false;
  found_.Scroll(delta);
  return true;
}

bool TTavrin::OnFoundListMessage(UINT message, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (item.CtlType != ODT_LISTBOX) return false;
    found_.OnMeasureItem(item);
    return true;
  }
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item.hwndItem != found_.Handle() || !found_.Handle()) return false;
  found_.OnDrawItem(item);
  return true;
}

}  // namespace tavrin
