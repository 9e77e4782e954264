#include "ui/completion.h"

#include <algorithm>
#include <utility>

namespace tavrin {
namespace {

using Outcome = CompletionResult::Outcome;

struct Selection {
  std::size_t Begin = 0;
  std::size_t End = 0;
  bool Empty() const { return Begin == End; }
};

// The field may report a reversed selection or one past the end of its text (after
// the text changed under it); clamping and ordering keeps every later offset inside.
Selection NormalisedSelection(const FieldState& field, LeadByteTest isLead) {
  const std::size_t count = CharCount(field.Text, isLead);
  const std::size_t a = std::min(field.SelStart, count);
  const std::size_t b = std::min(field.SelEnd, count);
  return {std::min(a, b), std::max(a, b)};
}

CompletionResult Updated(std::string text, std::size_t selStart, std::size_t selEnd, int entry) {
  return {Outcome::Update, FieldState{std::move(text), selStart, selEnd}, entry};
}

std::string WithoutChars(std::string_view text, std::size_t begin, std::size_t end, LeadByteTest isLead) {
  std::string result(text.substr(0, ByteOffsetOfChar(text, begin, isLead)));
  result.append(text.substr(ByteOffsetOfChar(text, end, isLead)));
  return result;
}

// Backspace is always consumed: the completion, not the field, removes the character,
// so that a double-byte character goes as a whole.
// With the caret at the start and nothing selected there is nothing to remove, and the
// list keeps its current entry.
CompletionResult Backspace(const FieldState& field, Selection sel, LeadByteTest isLead) {
  if (field.Text.empty() || (sel.Empty() && sel.Begin == 0)) return {Outcome::NoChange, field, -1};
  const std::size_t begin = sel.Empty() ? sel.Begin - 1 : sel.Begin;
  return Updated(WithoutChars(field.Text, begin, sel.End, isLead), begin, begin, -1);
}

std::string TypedPrefix(const FieldState& field, Selection sel, std::string_view character, LeadByteTest isLead) {
  // Without a selection the whole text is the prefix, wherever the caret stands.
  std::string prefix = sel.Empty() ? field.Text : field.Text.substr(0, ByteOffsetOfChar(field.Text, sel.Begin, isLead));
  prefix.append(character);
  return prefix;
}

// The list's own search also looks behind a leading "[" or "[-" (its way with drive
// and folder names).
bool ListFinds(std::string_view entry, std::string_view foldedText, const CaseFold& fold) {
  if (fold.StartsWithFolded(entry, foldedText)) return true;
  if (entry.empty() || entry[0] != '[') return false;
  if (fold.StartsWithFolded(entry.substr(1), foldedText)) return true;
  return entry.size() > 1 && entry[1] == '-' && fold.StartsWithFolded(entry.substr(2), foldedText);
}

struct PrefixMatches {
  int Completed = -1;  // first entry that begins with the prefix
  int Listed = -1;     // first entry that the list's own search finds
};

// One pass over the entries finds both; most entries differ at their first byte.
PrefixMatches SearchPrefix(std::string_view foldedPrefix, const std::vector<std::string_view>& entries,
                           const CaseFold& fold) {
  PrefixMatches found;
  const std::size_t count = entries.size();
  for (std::size_t index = 0; index < count; ++index) {
    const std::string_view entry = entries[index];
    if (fold.StartsWithFolded(entry, foldedPrefix)) {
      found.Completed = static_cast<int>(index);
      if (found.Listed < 0) found.Listed = found.Completed;
      return found;
    }
    if (found.Listed < 0 && !entry.empty() && entry[0] == '[' && ListFinds(entry, foldedPrefix, fold)) {
      found.Listed = static_cast<int>(index);
    }
  }
  return found;
}

CompletionResult CompleteTyped(const FieldState& field, Selection sel, std::string_view character,
                               const std::vector<std::string_view>& entries, LeadByteTest isLead, const CaseFold& fold,
                               std::optional<ListSearchResult>* listSearch) {
  std::string prefix = TypedPrefix(field, sel, character, isLead);
  const PrefixMatches found = SearchPrefix(fold.Folded(prefix), entries, fold);
  if (found.Completed < 0) {
    if (listSearch) *listSearch = ListSearchResult{std::move(prefix), found.Listed};
    return {};
  }
  // The typed part keeps its letter case; only the rest comes from the entry. The
  // entry's first characters fold to the prefix's, so they have its byte length.
  const std::string_view entry = entries[static_cast<std::size_t>(found.Completed)];
  std::string text = prefix;
  text.append(entry.substr(prefix.size()));
  return Updated(text, CharCount(prefix, isLead), CharCount(text, isLead), found.Completed);
}

}  // namespace

CompletionResult CompleteCharacter(const FieldState& field, std::string_view character,
                                   const std::vector<std::string_view>& entries, LeadByteTest isLead,
                                   const CaseFold& fold, std::optional<ListSearchResult>* listSearch) {
  const Selection sel = NormalisedSelection(field, isLead);
  if (character == "\b") return Backspace(field, sel, isLead);
  if (character.empty() || character == "\t") return {};
  return CompleteTyped(field, sel, character, entries, isLead, fold, listSearch);
}

int FindListEntry(std::string_view text, const std::vector<std::string_view>& entries, const CaseFold& fold) {
  if (text.empty()) return -1;
  const std::string folded = fold.Folded(text);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (ListFinds(entries[index], folded, fold)) return static_cast<int>(index);
  }
  return -1;
}

}  // namespace tavrin
