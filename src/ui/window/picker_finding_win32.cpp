// How the picker window shows the entries found by words: the found list follows the
// model's search, the search runs in slices between messages, and a click on a row
// chooses that entry. When a text searches is the model's to say.
#include <windows.h>

#include "ui/window/picker_window_win32.h"

namespace tavrin {

// The found list shows the model's search: a new one from its start, none hidden.
void TTavrin::ShowSearch() {
  if (!model_.Searching()) {
    if (found_.Active()) found_.End();
    shownSearch_.reset();
    return;
  }
  if (shownSearch_ == model_.SearchNumber()) return;
  shownSearch_ = model_.SearchNumber();
  SendMessageW(dropDown_.Combo(), CB_SHOWDROPDOWN, FALSE, 0);
  found_.Start(*model_.List(), *model_.Search(), model_.Text());
}

// A tip on show stands clear of the list, which may have grown.
void TTavrin::SearchSlice() {
  const auto step = [this] { return model_.AdvanceSearch(); };
  const auto chosenRow = [this] { return model_.ChosenRow(); };
  if (found_.SearchSlice(step, chosenRow)) preview_.OnPickerMoved();
}

void TTavrin::OnFoundClicked(std::size_t row) {
  if (filling_) return;
  CatchUpWithField();
  model_.ChoseFoundRow(row);
  if (model_.ChoiceSource() == PickerModel::Source::Found) {
    ShowChoice({true, row, static_cast<std::uint32_t>(model_.LineForEnter())});
  }
}

// The wheel scrolls the open found list, as it scrolls an open list; over a closed
// list it moves as the arrow keys do, a notch an entry.
bool TTavrin::OnFieldWheel(int delta) {
  if (filling_) return true;  // the lists stay closed
  if (found_.Showing()) {
    found_.Scroll(delta);
    return true;
  }
  if (dropDown_.Dropped() || delta == 0) return false;
  Move(delta > 0 ? -1 : 1);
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
