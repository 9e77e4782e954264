#pragma once
// Walking text by characters, written once for both kinds of text a list may hold:
// bytes of the code page, where a lead byte takes the next byte with it, and UTF-16,
// where a surrogate pair is one character. Portable.
#include <cstddef>
#include <string_view>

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

}  // namespace tavrin
