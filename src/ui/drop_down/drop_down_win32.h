#pragma once
// ComboBox1's drop-down list: the entries it holds (views into the snippet list), how
// many of them are in the control yet, the fill between messages, showing the current
// entry that the picker's model holds (also one that the fill has not reached yet),
// and following the typed text with the list's own search spared. It knows nothing
// of keys or of closing: the window asks.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/snippet_list.h"
#include "ui/drop_down/completion.h"

namespace tavrin {

class DropDown {
 public:
  // Takes the combo box and its list; false when the system gives no list.
  bool Attach(HWND combo);
  void Forget() { combo_ = field_ = list_ = nullptr; }
  HWND Combo() const { return combo_; }
  HWND List() const { return list_; }

  // Takes the list, which outlives the window, as the entries; the first names go
  // into the control at once, the rest in slices.
  void SetList(SnippetList& list);
  // The list the entries come from; null before the list is taken.
  const SnippetList* Snippets() const { return snippets_; }
  std::size_t Count() const { return snippets_ ? snippets_->Count() : 0; }
  bool FillPending() const { return added_ < Count(); }
  // Adds names for a few milliseconds, ending as soon as a message waits.
  void FillSlice();

  // Makes the entry current (-1: none) as a choice in the list does, before the field
  // is written. An entry that the fill has not reached yet becomes current when it
  // arrives; until then the list has none.
  void MakeCurrent(int entry);
  // The entry the list itself made current (a click in the open list); -1 for none.
  int ListCurrent() const;
  bool Dropped() const;

  // The completion of one typed character over the entries (see CompleteCharacter).
  Utf16CompletionResult Complete(const Utf16FieldState& field, std::u16string_view character,
                                 std::optional<Utf16ListSearchResult>& listSearch);

  // Runs `type` (the field's own handling of one typed character, or of any other
  // change of its text) with the list's search of every entry spared. True when the
  // field's text changed: the window then calls FollowText. Inside another such run
  // it only runs `type`: the outer run follows the text.
  bool TypeSparingSearch(const std::function<void()>& type);
  // The list is about to open, and then searches all its entries for the field's
  // text: that one search is answered from the snippet list instead, or with `entry`
  // when it is not -1 (an entry chosen from a list stands for its own line).
  void OnOpening(int entry);
  void OnClosed() { StopAnsweringListSearch(); }
  // What the list does when a typed character changes the field's text: the entry its
  // search finds becomes current while the list is open, and the list scrolls to it.
  // `known` is what the completion already found for a text, when it looked. Gives
  // what the list holds for the text; a NameStart of -1 when `known` made a scan
  // needless (a text the completion left to the field begins no name).
  TextMatches FollowText(const std::u16string& text, const std::optional<Utf16ListSearchResult>& known);

  // Sizes the control to the width, its drop-down part to at most 8 rows.
  void FitTo(int width);

 private:
  // An entry that the list is to make current, or to follow, once the fill reaches it.
  struct Ahead {
    enum class Action { MakeCurrent, Follow };
    int Entry = -1;
    Action What = Action::MakeCurrent;
  };

  static LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);
  static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  void StopAnsweringListSearch();
  void AddNames(std::size_t count, double budgetMs);
  void EnsureAdded(std::size_t count);
  bool InControl(int entry) const { return entry < static_cast<int>(added_); }
  void SelectInList(int entry);
  void FollowInList(int entry);
  void CatchUpAhead();
  bool AddName(std::size_t index);
  int FindListEntry(const std::u16string& text);

  HWND combo_ = nullptr;
  HWND field_ = nullptr;
  HWND list_ = nullptr;
  SnippetList* snippets_ = nullptr;  // every entry, in list order
  std::size_t added_ = 0;            // how many of them the control holds
  std::optional<Ahead> ahead_;
  // One buffer for every name: the list needs each NUL-terminated.
  std::u16string wideName_;
  std::string name_;
  bool textChanged_ = false;
  bool sparing_ = false;
  bool answeringListSearch_ = false;
  int openAt_ = -1;
};

}  // namespace tavrin
