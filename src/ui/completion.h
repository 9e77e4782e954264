#pragma once
// The drop-down list's completion while typing: the first entry in list order that
// begins with what was typed (letter case ignored) fills the rest in, selected.
// Positions count characters of the ANSI code page. Portable.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"
#include "common/case_fold.h"

namespace tavrin {

struct FieldState {
  std::string Text;          // bytes of the ANSI code page
  std::size_t SelStart = 0;  // characters; SelStart == SelEnd: no selection, caret there
  std::size_t SelEnd = 0;
  friend bool operator==(const FieldState&, const FieldState&) = default;
};

// The entry that the list's own search finds for a text, so that the window can spare
// the list that search: -1 for none. ListText is the text it was found for.
struct ListSearchResult {
  std::string ListText;
  int ListEntry = -1;
};

struct CompletionResult {
  enum class Outcome {
    PassToField,  // not consumed: the field's own handling puts the character in
    NoChange,     // consumed, nothing changes
    Update,       // consumed: set Field and CurrentEntry
  };
  Outcome Kind = Outcome::PassToField;
  FieldState Field;
  int CurrentEntry = -1;  // -1: no current entry
};

// character: one whole character (1 or 2 bytes); "\b" is Backspace. The entries are
// searched in order; fold compares their letters without regard to case. When a
// typed character is left to the field, the same pass tells what the list's own
// search finds for the prefix; that goes into *listSearch.
CompletionResult CompleteCharacter(const FieldState& field, std::string_view character,
                                   const std::vector<std::string_view>& entries, LeadByteTest isLead,
                                   const CaseFold& fold, std::optional<ListSearchResult>* listSearch = nullptr);

// The first entry that the list's own search finds for text: one that begins with it
// (letter case ignored), also after a leading "[" or "[-"; -1 for none or for an empty
// text.
int FindListEntry(std::string_view text, const std::vector<std::string_view>& entries, const CaseFold& fold);

}  // namespace tavrin
