#pragma once
// What the user has chosen in the picker, held in one place: the field's text, the
// line that the text or a choice stands for, where the choice came from, and the
// entries found by words with the search's progress. The controls report the user's
// gestures here and display what it holds; Enter and the tip ask it which line.
//
// A name typed or completed stands for the first line of that name. An entry chosen
// from a list (the whole list by arrows, wheel or click, or a found row) stands for
// its own line, also where an earlier line has the same name. Any edit of the field
// by the user drops such a choice. A found row once chosen stays the line, however
// the search goes on. Portable.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/snippet_list.h"
#include "ui/drop_down/completion.h"
#include "ui/finding/word_search.h"

namespace tavrin {

class PickerModel {
 public:
  enum class Source {
    Name,       // a name typed or completed: the first line of that name
    WholeList,  // an entry of the whole list: that very line
    Found,      // a found entry: that very line
  };

  // What a move chose, for the controls to show: a found row, or an entry of the
  // whole list (an entry is its line).
  struct Shown {
    bool InFound = false;
    std::size_t Row = 0;
    std::uint32_t Line = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // linesPerStep: how many lines one step of the search looks at, at most.
  explicit PickerModel(std::size_t linesPerStep = 4096) : linesPerStep_(linesPerStep) {}

  // The list, which must outlive the model. No choice and no search are left.
  void SetList(const SnippetList& list);
  const SnippetList* List() const { return list_; }
  // Whether a text that begins no name is searched for; asked at each edit. Unset: on.
  void SetFindSwitch(std::function<bool()> on) { findOn_ = std::move(on); }
  // Where the usage scores that order found entries within a tier come from: asked at
  // each new search, for scores that outlive it. Unset, or null: none.
  void SetLineScores(std::function<const LineScores*()> scores) { scores_ = std::move(scores); }

  // The user's own edit of the field: a character the completion left to it, Delete,
  // a paste, a cut. `matches`: what the list holds for the text (see MatchText), as the
  // drop-down already worked it out; `listOpen`: the whole list is open, and its
  // current entry follows the text there.
  void Edited(std::u16string text, const TextMatches& matches, bool listOpen);
  // The completion wrote the field: `entry` is the entry it completed to, or -1 (after
  // Backspace) for none.
  void Completed(std::u16string text, int entry);
  // The field shows `text`, which a control wrote on its own (the whole list writes its
  // current entry's name when it opens): an entry's own name is that entry chosen, any
  // other text a name. Nothing changes when the text is the one held.
  void FieldShows(std::u16string_view text, int listCurrent);
  // The whole list made an entry current by itself (a click in the open list).
  void ChoseInWholeList(int entry);
  // A click on a found row.
  void ChoseFoundRow(std::size_t row);
  // Down (1), Up (-1), PageDown and PageUp (a page of rows): through the found entries
  // while a search holds the field's text and finds any, running the search as far as
  // the move needs; through the whole list otherwise. Nothing on an empty list.
  std::optional<Shown> Move(int rows);
  // The whole list opens: the search ends, the choice stays.
  void LeaveSearch() { search_.reset(); }

  // The search for the words of the field's text.
  bool Searching() const { return search_.has_value(); }
  const WordSearch* Search() const { return search_ ? &*search_ : nullptr; }
  // Changes with every new search.
  std::uint32_t SearchNumber() const { return searchNumber_; }
  // One step of a slice; true when the search is done.
  bool AdvanceSearch();
  std::size_t FoundCount() const;
  std::uint32_t FoundLine(std::size_t row) const;
  // The found row of the chosen entry; -1 when no found entry is chosen.
  int ChosenRow() const;

  const std::u16string& Text() const { return text_; }
  Source ChoiceSource() const { return source_; }
  // The line whose text Enter inserts and the tip shows; -1 when the text names none.
  int LineForEnter() const;
  // The whole list's current entry; -1 for none.
  int CurrentEntry() const { return current_; }
  // Where the whole list stands when it opens: the chosen line of a choice from a
  // list; -1 for a name, which the list finds by its text.
  int EntryToOpenAt() const { return source_ == Source::Name ? -1 : chosen_; }

 private:
  void TakeName(std::u16string text, std::optional<int> named);
  void Choose(Source source, std::uint32_t line);
  void FollowWithSearch(bool nameStarts);
  std::optional<Shown> MoveThroughFound(int rows);
  std::optional<Shown> MoveThroughWholeList(int rows);

  std::size_t linesPerStep_;
  const SnippetList* list_ = nullptr;
  std::function<bool()> findOn_;
  std::function<const LineScores*()> scores_;
  std::u16string text_;
  Source source_ = Source::Name;
  int chosen_ = -1;  // the line of a choice from a list
  // The first line of the text's name, once worked out: a lookup over the list.
  mutable std::optional<int> named_;
  int current_ = -1;  // the whole list's current entry
  int caret_ = -1;    // where the whole list stands without a current entry
  std::optional<WordSearch> search_;
  std::uint32_t searchNumber_ = 0;
};

}  // namespace tavrin
