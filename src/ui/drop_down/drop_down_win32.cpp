#include "ui/drop_down/drop_down_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "common/tavrin_error.h"
#include "common/text_convert_win32.h"
#include "ui/common/idle_slice_win32.h"

namespace tavrin {
namespace {

constexpr UINT_PTR kComboSubclassId = 2;
constexpr UINT_PTR kListSubclassId = 3;

// The control takes this many names before the window is shown, every name of an
// ordinary list; a longer list gets the rest in slices of at most this many
// milliseconds between messages, each ended early by a message that arrives.
constexpr std::size_t kNamesBeforeShowing = 2048;
constexpr double kSliceMs = 8.0;
constexpr int kDropDownRows = 8;

// A Unicode list's names go in as their own characters; a code-page list's as bytes.
bool AddComboName(HWND combo, std::u16string_view name, std::u16string& buffer, std::string&) {
  buffer.assign(name);
  return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsWide(buffer).data())) >= 0;
}

bool AddComboName(HWND combo, std::string_view name, std::u16string&, std::string& buffer) {
  buffer.assign(name);
  return SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(buffer.c_str())) >= 0;
}

}  // namespace

bool DropDown::Attach(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(combo, &info) || !info.hwndItem || !info.hwndList) return false;
  combo_ = combo;
  field_ = info.hwndItem;
  list_ = info.hwndList;
  SendMessageW(combo_, CB_SETMINVISIBLE, kDropDownRows, 0);
  return true;
}

void DropDown::SetList(SnippetList& list) {
  snippets_ = &list;
  added_ = 0;
  ahead_.reset();
  AddNames(kNamesBeforeShowing, 0);
}

void DropDown::FillSlice() { AddNames(Count(), kSliceMs); }

void DropDown::EnsureAdded(std::size_t count) {
  if (added_ < count) AddNames(count - added_, 0);
}

// Adds up to `count` further names, for at most budgetMs milliseconds when that is
// not 0. A name that the list refuses ends the filling: the entries added so far stay,
// and the completion no longer offers the names that did not make it.
void DropDown::AddNames(std::size_t count, double budgetMs) {
  const std::size_t end = std::min(Count(), added_ + count);
  if (added_ >= end) return;
  StopAnsweringListSearch();  // a subclass would cost every name a lookup
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  struct RedrawAgain {
    HWND list;
    ~RedrawAgain() { SendMessageW(list, WM_SETREDRAW, TRUE, 0); }
  } redrawAgain{list_};
  const IdleSlice slice(budgetMs);
  while (added_ < end) {
    if (!AddName(added_)) {
      snippets_->KeepEntries(added_);
      ahead_.reset();
      throw TavrinError("行を挿入できません");
    }
    ++added_;
    // A waiting message (a key, a paint, a close) ends the slice at once.
    if (budgetMs > 0 && added_ % 256 == 0 && slice.Over()) break;
  }
  CatchUpAhead();
}

bool DropDown::AddName(std::size_t index) {
  return snippets_->Visit(
      [&](const auto& kind) { return AddComboName(combo_, kind.Names()[index], wideName_, name_); });
}

// The entry waited for has arrived: the list now does what it could not before.
void DropDown::CatchUpAhead() {
  if (!ahead_ || !InControl(ahead_->Entry)) return;
  const Ahead ahead = *ahead_;
  ahead_.reset();
  if (ahead.What == Ahead::Action::MakeCurrent) {
    SelectInList(ahead.Entry);
  } else {
    FollowInList(ahead.Entry);
  }
}

// Straight to the list: the combo box's own CB_SETCURSEL would also put the entry's
// name into the field, over what the user typed since.
void DropDown::SelectInList(int entry) {
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(entry), 0);
  SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(entry), 0);
}

// An entry within a page of those in the control (a move's) is added at once, so
// that the open list shows it selected; one further on waits for the fill.
void DropDown::MakeCurrent(int entry) {
  ahead_.reset();
  if (entry >= 0 && static_cast<std::size_t>(entry) < added_ + kDropDownRows) {
    EnsureAdded(static_cast<std::size_t>(entry) + 1);
  }
  if (InControl(entry)) {
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    return;
  }
  SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ahead_ = Ahead{entry, Ahead::Action::MakeCurrent};
}

int DropDown::ListCurrent() const { return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0)); }

bool DropDown::Dropped() const { return SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

// The list box searches all its entries whenever a typed character changes the field's
// text, which costs as much as the whole list per key. The picker already knows what
// that search finds (or finds it by its own far cheaper scan), so while the character
// goes in, the combo box is subclassed to keep the change from the list. Only for that
// long: a subclass costs a lookup on every message, and the list takes a great many
// while it is filled. Nothing is added to the list while the subclass is there.
LRESULT CALLBACK DropDown::ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* dropDown = reinterpret_cast<DropDown*>(self);
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == dropDown->field_) {
    dropDown->textChanged_ = true;
    return 0;
  }
  return DefSubclassProc(combo, message, wParam, lParam);
}

bool DropDown::TypeSparingSearch(const std::function<void()>& type) {
  if (sparing_) {
    type();
    return false;
  }
  textChanged_ = false;
  if (!SetWindowSubclass(combo_, ComboProc, kComboSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
    type();  // the list searches for itself
    return false;
  }
  sparing_ = true;
  struct Unsubclass {
    DropDown& dropDown;
    ~Unsubclass() {
      RemoveWindowSubclass(dropDown.combo_, ComboProc, kComboSubclassId);
      dropDown.sparing_ = false;
    }
  } unsubclass{*this};
  type();
  return textChanged_;
}

// The combo box tells its parent that the list opens, then has the list look for the
// field's text among all its entries, and writes the entry found into the field. The
// list box is subclassed from that notice until the search has been answered, the
// list closes or names are added, whichever comes first.
void DropDown::OnOpening(int entry) {
  openAt_ = entry;
  if (answeringListSearch_ || !list_) return;
  answeringListSearch_ =
      SetWindowSubclass(list_, ListProc, kListSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

void DropDown::StopAnsweringListSearch() {
  if (!answeringListSearch_) return;
  RemoveWindowSubclass(list_, ListProc, kListSubclassId);
  answeringListSearch_ = false;
}

// The answer is the list's own: the first entry in the control that begins with the
// text (letter case ignored), also behind a leading "[" or "[-"; none when the first
// such name is not in the control yet. Where the answer cannot be worked out (out of
// memory), the list searches for itself.
LRESULT CALLBACK DropDown::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* dropDown = reinterpret_cast<DropDown*>(self);
  if (message != LB_FINDSTRING || wParam != static_cast<WPARAM>(-1) || !lParam) {
    if (message == WM_NCDESTROY) dropDown->StopAnsweringListSearch();
    return DefSubclassProc(list, message, wParam, lParam);
  }
  dropDown->StopAnsweringListSearch();
  try {
    const int entry = dropDown->openAt_ >= 0
                          ? dropDown->openAt_
                          : dropDown->FindListEntry(std::u16string(AsUtf16(reinterpret_cast<const wchar_t*>(lParam))));
    return dropDown->InControl(entry) ? entry : LB_ERR;
  } catch (const std::bad_alloc&) {
    return DefSubclassProc(list, message, wParam, lParam);
  }
}

// No list yet: nothing to complete, and the typed character goes to the field.
Utf16CompletionResult DropDown::Complete(const Utf16FieldState& field, std::u16string_view character,
                                         std::optional<Utf16ListSearchResult>& listSearch) {
  static const SnippetList kNoList;
  return CompleteCharacter(field, character, snippets_ ? *snippets_ : kNoList, &listSearch);
}

int DropDown::FindListEntry(const std::u16string& text) {
  return snippets_ ? tavrin::FindListEntry(text, *snippets_) : -1;
}

// A text that the completion left to the field begins no name.
TextMatches DropDown::FollowText(const std::u16string& text, const std::optional<Utf16ListSearchResult>& known) {
  ahead_.reset();
  TextMatches matches;
  if (known && known->ListText == text) {
    matches.Listed = known->ListEntry;
  } else if (snippets_) {
    matches = MatchText(text, *snippets_);
  }
  const int entry = matches.Listed;
  if (InControl(entry)) {
    FollowInList(entry);
  } else {
    // The list's own search would find nothing among the entries it has so far.
    FollowInList(-1);
    ahead_ = Ahead{entry, Ahead::Action::Follow};
  }
  return matches;
}

void DropDown::FollowInList(int entry) {
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(Dropped() ? entry : -1), 0);
  SendMessageW(list_, LB_SETCARETINDEX, static_cast<WPARAM>(std::max(entry, 0)), 0);
  SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(entry, 0)), 0);
}

// The drop-down part shows the entries, at most 8 rows and at least one.
void DropDown::FitTo(int width) {
  if (!combo_) return;
  RECT fieldRect{};
  GetWindowRect(combo_, &fieldRect);
  const auto count = static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
  const int rows = std::clamp(count, 1, kDropDownRows);
  const auto rowHeight = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
  const int height = (fieldRect.bottom - fieldRect.top) + rows * rowHeight + 2;
  SetWindowPos(combo_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tavrin
