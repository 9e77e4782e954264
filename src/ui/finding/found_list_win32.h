#pragma once
// The found entries: a list that opens below the field where the drop-down opens,
// holding the entries that a word search found, each row its name and, quieter, the
// start of its text. The search runs between messages a slice at a time, and the
// rows come in as they are found. The list box holds no data of its own: its rows are
// the search's positions in the snippet list, and it answers a row's item data with
// its line. The whole list in the drop-down is never touched, so leaving the search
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
  // owner: the picker window, which gets the list's drawing messages and hands them
  // on; below: the control the list opens under, as wide as it; chosen: a click on a
  // row, with the row's line.
  void Attach(HWND owner, HWND below, HFONT font, std::function<void(int line)> chosen);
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

  // A new search of the list for the words of text; an older one ends at once.
  void Start(const SnippetList& list, std::u16string_view text);
  // Back to the whole list: the search ends and the list hides.
  void End();
  void Hide();
  // The field moved: an open list moves with it.
  void FollowField() {
    if (Showing()) ShowRows();
  }
  // A search holds the field's text: moves go through its rows.
  bool Active() const { return search_.has_value(); }
  // A search runs, or found rows that the list does not show yet.
  bool SearchPending() const { return search_ && (!search_->Done() || Counts() != shown_); }
  // Searches for a few milliseconds, ending as soon as a message waits, and shows
  // what it found; true when the rows changed.
  bool SearchSlice();

  // Moves the current row by `rows` and gives its line; -1 when there is no row.
  int Move(int rows);
  // The current row's line; -1 for none.
  int CurrentLine() const;
  // No row is current any more: the field shows something else.
  void Unchoose();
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
    std::size_t Names = 0;
    std::size_t Texts = 0;
    std::size_t Beyond = 0;
    std::optional<ULONG_PTR> LastRow;
    bool operator==(const RowCounts&) const = default;
  };
  RowCounts Counts() const;
  std::optional<ULONG_PTR> LastRowNow() const;
  bool ShowChanges(int currentLine, std::size_t currentRow);
  void SetRows();
  void ShowRows();
  void OnClick(LPARAM point);

  HWND owner_ = nullptr;
  HWND below_ = nullptr;
  HWND list_ = nullptr;
  HFONT font_ = nullptr;
  std::function<void(int line)> chosen_;
  const SnippetList* snippets_ = nullptr;
  std::optional<WordSearch> search_;
  std::optional<ULONG_PTR> lastRow_;
  RowCounts shown_;  // what the list box was last told
  bool firstSlice_ = false;
  bool closedByChoice_ = false;
  bool prepared_ = false;
};

}  // namespace tavrin
