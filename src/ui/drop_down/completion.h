#pragma once
// The drop-down list's completion while typing: the first entry in list order that
// begins with what was typed (letter case ignored) fills the rest in, selected.
// Positions count characters: a double-byte character of the code page is one, and
// so is a surrogate pair of UTF-16. One algorithm, written once over the character
// type, serves a list in the code page and a list in Unicode. Portable.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/ansi_text.h"
#include "common/case_fold.h"
#include "common/utf16_case_fold.h"
#include "files/name_column.h"

namespace tavrin {

class SnippetList;

template <class Char>
struct BasicFieldState {
  std::basic_string<Char> Text;
  std::size_t SelStart = 0;  // characters; SelStart == SelEnd: no selection, caret there
  std::size_t SelEnd = 0;
  friend bool operator==(const BasicFieldState&, const BasicFieldState&) = default;
};

// The entry that the list's own search finds for a text, so that the window can spare
// the list that search: -1 for none. ListText is the text it was found for.
template <class Char>
struct BasicListSearchResult {
  std::basic_string<Char> ListText;
  int ListEntry = -1;
};

enum class CompletionOutcome {
  PassToField,  // not consumed: the field's own handling puts the character in
  NoChange,     // consumed, nothing changes
  Update,       // consumed: set Field and CurrentEntry
};

template <class Char>
struct BasicCompletionResult {
  using Outcome = CompletionOutcome;
  Outcome Kind = Outcome::PassToField;
  BasicFieldState<Char> Field;
  int CurrentEntry = -1;  // -1: no current entry
};

// Bytes of the code page.
using FieldState = BasicFieldState<char>;
using ListSearchResult = BasicListSearchResult<char>;
using CompletionResult = BasicCompletionResult<char>;

using Utf16FieldState = BasicFieldState<char16_t>;
using Utf16ListSearchResult = BasicListSearchResult<char16_t>;
using Utf16CompletionResult = BasicCompletionResult<char16_t>;

// character: one whole character (1 or 2 bytes); "\b" is Backspace. The entries are
// searched in order; fold compares their letters without regard to case. When a
// typed character is left to the field, the same pass tells what the list's own
// search finds for the prefix; that goes into *listSearch.
CompletionResult CompleteCharacter(const FieldState& field, std::string_view character, NameColumn<char> entries,
                                   LeadByteTest isLead, const CaseFold& fold,
                                   std::optional<ListSearchResult>* listSearch = nullptr);

// The same for a list in Unicode: character is one whole character (1 or 2 units).
Utf16CompletionResult CompleteCharacter(const Utf16FieldState& field, std::u16string_view character,
                                        NameColumn<char16_t> entries, const Utf16CaseFold& fold,
                                        std::optional<Utf16ListSearchResult>* listSearch = nullptr);

// The first entry that the list's own search finds for text: one that begins with it
// (letter case ignored), also after a leading "[" or "[-"; -1 for none or for an empty
// text.
int FindListEntry(std::string_view text, NameColumn<char> entries, const CaseFold& fold);
int FindListEntry(std::u16string_view text, NameColumn<char16_t> entries, const Utf16CaseFold& fold);

// The same over a snippet list of either kind, for the field's UTF-16 text: a
// code-page list's names meet it through the list's exact conversions.
Utf16CompletionResult CompleteCharacter(const Utf16FieldState& field, std::u16string_view character,
                                        const SnippetList& list,
                                        std::optional<Utf16ListSearchResult>* listSearch = nullptr);
int FindListEntry(std::u16string_view text, const SnippetList& list);

// What a list holds for a text, in one pass: the first entry that begins with it
// (letter case ignored) and the first that the list's own search finds; -1 for none,
// and both -1 for an empty text.
struct TextMatches {
  int NameStart = -1;
  int Listed = -1;
};
TextMatches MatchText(std::u16string_view text, const SnippetList& list);

}  // namespace tavrin
