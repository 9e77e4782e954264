#include "files/snippet_escapes.h"

#include "common/text_walk.h"
#include "files/escape_rules.h"

namespace tavrin {
namespace {

template <class Walk>
auto Decode(std::basic_string_view<typename Walk::Char> text, const Walk& walk) {
  using Char = typename Walk::Char;
  DecodedSnippet<Char> decoded;
  decoded.Text.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = walk.LengthAt(text, pos);
    // An escape is two single-unit characters; a unit below 0x80 never begins a
    // longer character, so the one after a backslash is whole.
    if (length == 1 && text[pos] == Char('\\') && pos + 1 < text.size()) {
      const Char next = text[pos + 1];
      if (next == Char('|') && !EndsInHalfPair(decoded.Text)) {
        if (decoded.Caret == kCaretAfterText) decoded.Caret = decoded.Text.size();
        pos += 2;
        continue;
      }
      const std::basic_string_view<Char> replacement = EscapeReplacement(next);
      if (!replacement.empty()) {
        decoded.Text += replacement;
        pos += 2;
        continue;
      }
    }
    decoded.Text += text.substr(pos, length);
    pos += length;
  }
  return decoded;
}

}  // namespace

DecodedSnippet<char> DecodeEscapes(std::string_view text, LeadByteTest isLead) {
  return Decode(text, CodePageWalk{isLead});
}

DecodedSnippet<char16_t> DecodeEscapes(std::u16string_view text) { return Decode(text, Utf16Walk{}); }

}  // namespace tavrin
