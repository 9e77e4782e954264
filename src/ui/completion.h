#pragma once
// The drop-down list's completion while typing: the first entry in list order that
// begins with what was typed (letter case ignored) fills the rest in, selected.
// Positions count characters of the ANSI code page. Portable.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"

namespace tavrin {

struct FieldState {
  std::string Text;           // bytes of the ANSI code page
  std::size_t SelStart = 0;   // characters; SelStart == SelEnd: no selection, caret there
  std::size_t SelEnd = 0;
  friend bool operator==(const FieldState&, const FieldState&) = default;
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

// character: one whole character (1 or 2 bytes); "\b" is Backspace.
CompletionResult CompleteCharacter(const FieldState& field, std::string_view character,
                                   const std::vector<std::string>& entries, LeadByteTest isLead,
                                   CaseInsensitiveEquals equals);

}  // namespace tavrin
