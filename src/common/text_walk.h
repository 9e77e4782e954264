#pragma once
// Walking text by characters, written once for both kinds of text a list may hold:
// bytes of the code page, where a lead byte takes the next byte with it, and UTF-16,
// where a surrogate pair is one character. Portable.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/ansi_text.h"
#include "common/unicode_text.h"

namespace tavrin {

struct CodePageWalk {
  using Char = char;
  LeadByteTest isLead;
  std::size_t LengthAt(std::string_view s, std::size_t pos) const { return CharLengthAt(s, pos, isLead); }
};

struct Utf16Walk {
  using Char = char16_t;
  std::size_t LengthAt(std::u16string_view s, std::size_t pos) const { return Utf16CharLengthAt(s, pos); }
};

template <class Walk>
std::size_t CountChars(std::basic_string_view<typename Walk::Char> s, const Walk& walk) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += walk.LengthAt(s, pos)) ++count;
  return count;
}

// Offset where character number charIndex begins; s.size() when s has fewer.
template <class Walk>
std::size_t OffsetOfChar(std::basic_string_view<typename Walk::Char> s, std::size_t charIndex, const Walk& walk) {
  std::size_t pos = 0;
  for (; pos < s.size() && charIndex > 0; --charIndex) pos += walk.LengthAt(s, pos);
  return pos;
}

// True when c is an ASCII character of `set`. A code unit beyond ASCII (a lead byte,
// a trail byte taken alone, any UTF-16 unit from 0x80 on) is never one.
template <class Char>
bool IsAsciiOf(Char c, std::string_view set) {
  const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
  return unit < 0x80 && set.find(static_cast<char>(unit)) != std::string_view::npos;
}

// Offset of the first character that is one of the ASCII characters of `set`, or npos.
template <class Walk>
std::size_t FindFirstOf(std::basic_string_view<typename Walk::Char> s, std::string_view set, const Walk& walk) {
  for (std::size_t pos = 0; pos < s.size(); pos += walk.LengthAt(s, pos)) {
    if (IsAsciiOf(s[pos], set)) return pos;
  }
  return std::string_view::npos;
}

// Offset of the last character that is one of the ASCII characters of `set`, or npos.
template <class Walk>
std::size_t FindLastOf(std::basic_string_view<typename Walk::Char> s, std::string_view set, const Walk& walk) {
  std::size_t found = std::string_view::npos;
  for (std::size_t pos = 0; pos < s.size(); pos += walk.LengthAt(s, pos)) {
    if (IsAsciiOf(s[pos], set)) found = pos;
  }
  return found;
}

// An ASCII text in either kind of string.
template <class Char>
std::basic_string<Char> AsciiText(std::string_view ascii) {
  return std::basic_string<Char>(ascii.begin(), ascii.end());
}

}  // namespace tavrin
