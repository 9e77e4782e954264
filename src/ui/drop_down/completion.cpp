/*
 * Implements completion once for both character types. Complete normalises the selection and
 * handles Backspace and Tab. CompleteTyped builds the prefix and searches the entries in one pass;
 * it then either fills in the rest of the first matching entry or reports what the list's own
 * search finds. The public overloads choose the Walk (CodePageWalk with the lead-byte test, or
 * Utf16Walk) and the fold. The SnippetList overloads visit the list's kind: a code-page list goes
 * through its system's conversion, and a Unicode list goes straight through.
 */
#include "ui/drop_down/completion.h"

#include "files/snippet_list.h"
#include "ui/drop_down/code_page_completion.h"
#include "ui/drop_down/completion_steps.h"

namespace tavrin {
namespace {

using namespace completion;

// The result keeps the typed prefix, adds the entry's tail and selects that tail; for example,
// "ab" typed against "Abacus" gives "abacus", with characters 2 to 6 selected and that entry
// current.
template <class Walk, class Fold>
BasicCompletionResult<typename Walk::Char> CompleteTyped(
    const BasicFieldState<typename Walk::Char>& field, Selection sel, TextView<typename Walk::Char> character,
    NameColumn<typename Walk::Char> entries, const Walk& walk, const Fold& fold,
    std::optional<BasicListSearchResult<typename Walk::Char>>* listSearch) {
  using Char = typename Walk::Char;
  std::basic_string<Char> prefix = TypedPrefix(field, sel, character, walk);
  const PrefixMatches found = SearchPrefix(TextView<Char>(fold.Folded(prefix)), entries, fold);
  // When no entry begins with the prefix, the default PassToField lets the field insert the
  // character; the Listed index found in the same pass is handed back, so the window need not
  // search again.
  if (found.Completed < 0) {
    if (listSearch) *listSearch = BasicListSearchResult<Char>{std::move(prefix), found.Listed};
    return {};
  }
  // The typed part keeps its letter case; only the rest comes from the entry. The
  // entry's first characters fold to the prefix's, so they have its length.
  const TextView<Char> entry = entries[static_cast<std::size_t>(found.Completed)];
  std::basic_string<Char> text = prefix;
  text.append(entry.substr(prefix.size()));
  return Updated(text, CountChars(TextView<Char>(prefix), walk), CountChars(TextView<Char>(text), walk),
                 found.Completed);
}

template <class Walk, class Fold>
BasicCompletionResult<typename Walk::Char> Complete(
    const BasicFieldState<typename Walk::Char>& field, TextView<typename Walk::Char> character,
    NameColumn<typename Walk::Char> entries, const Walk& walk, const Fold& fold,
    std::optional<BasicListSearchResult<typename Walk::Char>>* listSearch) {
  const Selection sel = NormalisedSelection(field, walk);
  if (IsKey(character, '\b')) return Backspace(field, sel, walk);
  // An empty character or Tab goes to the field without a search, and listSearch is left
  // untouched.
  if (character.empty() || IsKey(character, '\t')) return {};
  return CompleteTyped(field, sel, character, entries, walk, fold, listSearch);
}

}  // namespace

CompletionResult CompleteCharacter(const FieldState& field, std::string_view character, NameColumn<char> entries,
                                   LeadByteTest isLead, const CaseFold& fold,
                                   std::optional<ListSearchResult>* listSearch) {
  // CodePageWalk takes the lead-byte test, so a double-byte character counts as one position.
  return Complete(field, character, entries, CodePageWalk{isLead}, fold, listSearch);
}

Utf16CompletionResult CompleteCharacter(const Utf16FieldState& field, std::u16string_view character,
                                        NameColumn<char16_t> entries, const Utf16CaseFold& fold,
                                        std::optional<Utf16ListSearchResult>* listSearch) {
  return Complete(field, character, entries, Utf16Walk{}, fold, listSearch);
}

int FindListEntry(std::string_view text, NameColumn<char> entries, const CaseFold& fold) {
  return FindEntry(text, entries, fold);
}

int FindListEntry(std::u16string_view text, NameColumn<char16_t> entries, const Utf16CaseFold& fold) {
  return FindEntry(text, entries, fold);
}

namespace {

Utf16CompletionResult CompleteIn(const ListKind<char>& kind, const Utf16FieldState& field,
                                 std::u16string_view character, std::optional<Utf16ListSearchResult>* listSearch) {
  // A code-page list needs its system's conversion, so the code-page overload of CompleteCharacter
  // is used.
  return CompleteCharacter(field, character, kind.Names(), kind.CaseFold(), kind.System().conversion, listSearch);
}

Utf16CompletionResult CompleteIn(const ListKind<char16_t>& kind, const Utf16FieldState& field,
                                 std::u16string_view character, std::optional<Utf16ListSearchResult>* listSearch) {
  return CompleteCharacter(field, character, kind.Names(), kind.CaseFold(), listSearch);
}

int FindIn(const ListKind<char>& kind, std::u16string_view text) {
  return FindListEntry(text, kind.Names(), kind.CaseFold(), kind.System().conversion);
}

int FindIn(const ListKind<char16_t>& kind, std::u16string_view text) {
  return FindListEntry(text, kind.Names(), kind.CaseFold());
}

TextMatches MatchIn(const ListKind<char>& kind, std::u16string_view text) {
  const std::optional<std::string> bytes = kind.System().conversion.toCodePage(text);
  // A text the code page cannot hold begins no name, so both indices stay -1.
  if (!bytes) return {};
  const PrefixMatches found =
      SearchPrefix(std::string_view(kind.CaseFold().Folded(*bytes)), kind.Names(), kind.CaseFold());
  return {found.Completed, found.Listed};
}

TextMatches MatchIn(const ListKind<char16_t>& kind, std::u16string_view text) {
  const PrefixMatches found =
      SearchPrefix(std::u16string_view(kind.CaseFold().Folded(text)), kind.Names(), kind.CaseFold());
  return {found.Completed, found.Listed};
}

}  // namespace

TextMatches MatchText(std::u16string_view text, const SnippetList& list) {
  // An empty text gives -1 for both indices without a scan.
  if (text.empty()) return {};
  // The generic lambda resolves to the MatchIn overload for the list kind that Visit passes.
  return list.Visit([&](const auto& kind) { return MatchIn(kind, text); });
}

Utf16CompletionResult CompleteCharacter(const Utf16FieldState& field, std::u16string_view character,
                                        const SnippetList& list, std::optional<Utf16ListSearchResult>* listSearch) {
  return list.Visit([&](const auto& kind) { return CompleteIn(kind, field, character, listSearch); });
}

int FindListEntry(std::u16string_view text, const SnippetList& list) {
  return list.Visit([&](const auto& kind) { return FindIn(kind, text); });
}

}  // namespace tavrin
