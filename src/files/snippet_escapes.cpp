#include "files/snippet_escapes.h"

#include "common/text_walk.h"

namespace tavrin {
namespace {

// What the escape "\" + c puts into the text; empty for "\|" and for an unknown
// escape (which the caller keeps as written).
template <class Char>
std::basic_string_view<Char> Replacement(Char c) {
  static constexpr Char kCrLf[] = {Char('\r'), Char('\n')};
  static constexpr Char kTab[] = {Char('\t')};
  static constexpr Char kBackslash[] = {Char('\\')};
  if (c == Char('n')) return {kCrLf, 2};
  if (c == Char('t')) return {kTab, 1};
  if (c == Char('\\')) return {kBackslash, 1};
  return {};
}

// Half a surrogate pair at the end of what is decoded so far. A marker there could
// join it with a half after the marker into a character the list does not hold, with
// the caret inside: such a marker stays as written. (A code page's lead byte always
// takes the byte after it, so none is ever left alone before a marker.)
template <class Char>
bool EndsInHalfPair(const std::basic_string<Char>& text) {
  if constexpr (sizeof(Char) == 2) {
    return !text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF;
  } else {
    return false;
  }
}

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
      const std::basic_string_view<Char> replacement = Replacement(next);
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
