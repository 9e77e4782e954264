#pragma once
// The found entries: a list that opens below the field where the drop-down opens,
// showing the entries that a word search found, each row its name and, quieter, the
// start of its text. The search runs between messages a slice at a time, and the
// rows come in as they are found. The list box holds no data of its own: its rows are
// the search's positions in the snippet list, and it answers a row's item data with
// its line. Which entry is chosen is not the list's to say: it shows the row it is
// told. The whole list in the drop-down is never touched, so leaving the search
// costs nothing. The list never takes the activation or the focus; the field keeps
// both, and the window moves through the rows for it.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "files/snippet_list.h"
#include "ui/finding/found_row_win32.h"
#include "ui/finding/word_search.h"

namespace tavrin {

class FoundList {
 public:
  FoundList() = default;
  ~FoundList();
  FoundList(const FoundList&) = delete;
  FoundList& operator=(const FoundList&) = delete;

  // owner: the picker window, which gets the list's drawing messages and hands them
  // on; below: the control the list opens under, twice as wide as it; clicked: a click
  // on a row, with the row.
  void Attach(HWND owner, HWND below, HFONT font, std::function<void(std::size_t row)> clicked);
  void Forget() { owner_ = below_ = list_ = nullptr; }
  HWND Handle() const { return list_; }
  bool Showing() const { return list_ && IsWindowVisible(list_); }

  // Makes the list box, hidden, at a quiet moment before the first search needs it:
  // made by a search, it would keep the next key waiting. Tried once.
  bool PreparePending() const { return owner_ && !prepared_; }
  void Prepare() {
    prepared_ = true;
    EnsureList();
  }

  // Shows a new search's rows as they come, marking what `fieldText`'s words match; the
  // search and the list must outlive it or the next Start or End.
  void Start(const SnippetList& list, const WordSearch& search, std::u16string_view fieldText);
  // Back to the whole list: nothing shown, and the list hides.
  void End();
  bool Active() const { return search_ != nullptr; }
  void Hide();
  // The field moved: an open list moves with it.
  void FollowField() {
    if (Showing()) ShowRows();
  }
  // The search runs, or found rows that the list does not show yet.
  bool SearchPending() const { return search_ && (!search_->Done() || Counts() != shown_); }
  // Runs the search for a few milliseconds, a step at a time (`step`: one step, true
  // when the search is done), ending as soon as a message waits, and shows what it
  // found with the chosen entry's row (`chosenRow`, -1 for none) selected. True when
  // the rows changed.
  bool SearchSlice(const std::function<bool()>& step, const std::function<int()>& chosenRow);
  // Shows the rows found so far with `row` selected (-1: none), opening the list.
  void ShowChosen(int row);
  // Scrolls by a turn of the mouse wheel (120 a notch, positive away from the user).
  void Scroll(int wheelDelta);

  // The owner's share of the list's drawing.
  void OnMeasureItem(MEASUREITEMSTRUCT& item) const;
  void OnDrawItem(const DRAWITEMSTRUCT& item) const;

 private:
  static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  bool EnsureList();
  std::size_t Entries() const;
  std::size_t Rows() const { return Entries() + (lastRow_ ? 1 : 0); }
  // The row's line, or what a row that is no entry stands for; -1 for no such row.
  LRESULT RowData(std::size_t row) const;
  // What the rows hold, to tell whether a slice changed them.
  struct RowCounts {
    std::size_t Held = 0;
    std::size_t Changes = 0;
    std::size_t Beyond = 0;
    std::optional<ULONG_PTR> LastRow;
    bool operator==(const RowCounts&) const = default;
  };
  RowCounts Counts() const;
  std::optional<ULONG_PTR> LastRowNow() const;
  bool ShowChanges(int chosenRow);
  void Select(int row);
  void SetRows();
  void ShowRows();
  void OnClick(LPARAM point);

  HWND owner_ = nullptr;
  HWND below_ = nullptr;
  HWND list_ = nullptr;
  RowFonts fonts_;  // the strong one is the list's own
  std::function<void(std::size_t row)> clicked_;
  const SnippetList* snippets_ = nullptr;
  const WordSearch* search_ = nullptr;
  MatchMarker marker_;
  std::optional<ULONG_PTR> lastRow_;
  RowCounts shown_;  // what the list box was last told
  bool firstSlice_ = false;
  bool closedByChoice_ = false;
  bool prepared_ = false;
};

}  // namespace tavrin
