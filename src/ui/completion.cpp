#include "ui/completion.h"

#include <algorithm>
#include <utility>

namespace tavrin {
namespace {

using Outcome = CompletionResult::Outcome;
constexpr std::size_t kNone = std::string_view::npos;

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
CompletionResult Backspace(const FieldState& field, Selection sel, LeadByteTest isLead) {
  if (field.Text.empty()) return {Outcome::NoChange, field, -1};
  const std::size_t begin = !sel.Empty() ? sel.Begin : (sel.Begin > 0 ? sel.Begin - 1 : 0);
  return Updated(WithoutChars(field.Text, begin, sel.End, isLead), begin, begin, -1);
}

// Byte length of the first `chars` characters of s, or kNone when s has fewer.
// Walks no further than that, so a long entry costs no more than a short one.
std::size_t ByteLengthOfFirstChars(std::string_view s, std::size_t chars, LeadByteTest isLead) {
  std::size_t pos = 0;
  for (; chars > 0; --chars) {
    if (pos >= s.size()) return kNone;
    pos += CharLengthAt(s, pos, isLead);
  }
  return pos;
}

std::string TypedPrefix(const FieldState& field, Selection sel, std::string_view character,
                        LeadByteTest isLead) {
  // Without a selection the whole text is the prefix, wherever the caret stands.
  std::string prefix = sel.Empty() ? field.Text : field.Text.substr(0, ByteOffsetOfChar(field.Text, sel.Begin, isLead));
  prefix.append(character);
  return prefix;
}

CompletionResult CompleteTyped(const FieldState& field, Selection sel, std::string_view character,
                               const std::vector<std::string>& entries, LeadByteTest isLead,
                               CaseInsensitiveEquals equals) {
  const std::string prefix = TypedPrefix(field, sel, character, isLead);
  const std::size_t prefixChars = CharCount(prefix, isLead);
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const std::string_view entry = entries[index];
    const std::size_t head = ByteLengthOfFirstChars(entry, prefixChars, isLead);
    if (head == kNone || !equals(entry.substr(0, head), prefix)) continue;
    // The typed part keeps its letter case; only the rest comes from the entry.
    std::string text = prefix;
    text.append(entry.substr(head));
    const std::size_t textChars = CharCount(text, isLead);
    return Updated(std::move(text), prefixChars, textChars, static_cast<int>(index));
  }
  return {};
}

}  // namespace

CompletionResult CompleteCharacter(const FieldState& field, std::string_view character,
                                   const std::vector<std::string>& entries, LeadByteTest isLead,
                                   CaseInsensitiveEquals equals) {
  const Selection sel = NormalisedSelection(field, isLead);
  if (character == "\b") return Backspace(field, sel, isLead);
  if (character.empty() || character == "\t") return {};
  return CompleteTyped(field, sel, character, entries, isLead, equals);
}

}  // namespace tavrin
