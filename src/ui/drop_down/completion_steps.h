#pragma once
// The completion's steps, written once over the character type: Walk tells how long
// the character at a place is (CodePageWalk, Utf16Walk), Fold folds letters to one
// case (CaseFold, Utf16CaseFold). Used by completion.cpp and code_page_completion.cpp
// only. Portable.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "common/text_walk.h"
#include "ui/drop_down/completion.h"

namespace tavrin::completion {

template <class Char>
using TextView = std::basic_string_view<Char>;

struct Selection {
  std::size_t Begin = 0;
  std::size_t End = 0;
  bool Empty() const { return Begin == End; }
};

template <class Char>
bool IsKey(TextView<Char> character, char key) {
  return character.size() == 1 && character[0] == static_cast<Char>(key);
}

// The field may report a reversed selection or one past the end of its text (after
// the text changed under it); clamping and ordering keeps every later offset inside.
template <class Walk>
Selection NormalisedSelection(const BasicFieldState<typename Walk::Char>& field, const Walk& walk) {
  const std::size_t count = CountChars(TextView<typename Walk::Char>(field.Text), walk);
  const std::size_t a = std::min(field.SelStart, count);
  const std::size_t b = std::min(field.SelEnd, count);
  return {std::min(a, b), std::max(a, b)};
}

template <class Char>
BasicCompletionResult<Char> Updated(std::basic_string<Char> text, std::size_t selStart, std::size_t selEnd, int entry) {
  return {CompletionOutcome::Update, BasicFieldState<Char>{std::move(text), selStart, selEnd}, entry};
}

// Backspace is always consumed: the completion, not the field, removes the character,
// so that a double-byte character or a surrogate pair goes as a whole. With the caret
// at the start and nothing selected there is nothing to remove, and the list keeps
// its current entry.
template <class Walk>
BasicCompletionResult<typename Walk::Char> Backspace(const BasicFieldState<typename Walk::Char>& field, Selection sel,
                                                     const Walk& walk) {
  if (field.Text.empty() || (sel.Empty() && sel.Begin == 0)) return {CompletionOutcome::NoChange, field, -1};
  const TextView<typename Walk::Char> text(field.Text);
  const std::size_t begin = sel.Empty() ? sel.Begin - 1 : sel.Begin;
  std::basic_string<typename Walk::Char> result(text.substr(0, OffsetOfChar(text, begin, walk)));
  result.append(text.substr(OffsetOfChar(text, sel.End, walk)));
  return Updated(std::move(result), begin, begin, -1);
}

// Without a selection the whole text is the prefix, wherever the caret stands.
template <class Walk>
std::basic_string<typename Walk::Char> TypedPrefix(const BasicFieldState<typename Walk::Char>& field, Selection sel,
                                                   TextView<typename Walk::Char> character, const Walk& walk) {
  std::basic_string<typename Walk::Char> prefix =
      sel.Empty() ? field.Text
                  : field.Text.substr(0, OffsetOfChar(TextView<typename Walk::Char>(field.Text), sel.Begin, walk));
  prefix.append(character);
  return prefix;
}

// The list's own search also looks behind a leading "[" or "[-" (its way with drive
// and folder names).
template <class Char, class Fold>
bool ListFinds(TextView<Char> entry, TextView<Char> foldedText, const Fold& fold) {
  if (fold.StartsWithFolded(entry, foldedText)) return true;
  if (entry.empty() || entry[0] != Char('[')) return false;
  if (fold.StartsWithFolded(entry.substr(1), foldedText)) return true;
  return entry.size() > 1 && entry[1] == Char('-') && fold.StartsWithFolded(entry.substr(2), foldedText);
}

struct PrefixMatches {
  int Completed = -1;  // first entry that begins with the prefix
  int Listed = -1;     // first entry that the list's own search finds
};

// One pass over the entries finds both; most entries differ at their first character.
template <class Char, class Fold>
PrefixMatches SearchPrefix(TextView<Char> foldedPrefix, NameColumn<Char> entries, const Fold& fold) {
  PrefixMatches found;
  const std::size_t count = entries.size();
  for (std::size_t index = 0; index < count; ++index) {
    const TextView<Char> entry = entries[index];
    if (fold.StartsWithFolded(entry, foldedPrefix)) {
      found.Completed = static_cast<int>(index);
      if (found.Listed < 0) found.Listed = found.Completed;
      return found;
    }
    if (found.Listed < 0 && !entry.empty() && entry[0] == Char('[') && ListFinds(entry, foldedPrefix, fold)) {
      found.Listed = static_cast<int>(index);
    }
  }
  return found;
}

template <class Char, class Fold>
int FindEntry(TextView<Char> text, NameColumn<Char> entries, const Fold& fold) {
  if (text.empty()) return -1;
  const std::basic_string<Char> folded = fold.Folded(text);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (ListFinds(entries[index], TextView<Char>(folded), fold)) return static_cast<int>(index);
  }
  return -1;
}

}  // namespace tavrin::completion
