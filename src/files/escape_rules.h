#pragma once
// The rules of the backslash escapes of a snippet's text, shared by the decoding of
// the text alone (snippet_escapes) and its parse into a template with fields
// (snippet_template), so that both read "\n" or "\|" alike. Portable.
#include <string>
#include <string_view>

namespace tavrin {

// What the escape "\" + c puts into the text; empty for "\|" and for an unknown
// escape (which the caller keeps as written).
template <class Char>
std::basic_string_view<Char> EscapeReplacement(Char c) {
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

}  // namespace tavrin
