#pragma once
// The escapes that a snippet's text may hold when the settings switch them on: "\n" a
// line break (inserted as CR LF), "\t" a tab, "\\" one backslash and "\|" where the
// caret ends. Any other backslash, and one at the end of the text, stays as written.
// The text is walked by characters of its encoding, so the trail byte of a
// double-byte character (the 5C of 表) is never a backslash. Decoding never makes a
// text longer. Portable.
#include <cstddef>
#include <string>
#include <string_view>

#include "common/ansi_text.h"

namespace tavrin {

inline constexpr std::size_t kCaretAfterText = std::string::npos;

template <class Char>
struct DecodedSnippet {
  std::basic_string<Char> Text;
  // Where the caret ends, in code units of Text: at the first "\|"; kCaretAfterText
  // for a text without one.
  std::size_t Caret = kCaretAfterText;
};

DecodedSnippet<char> DecodeEscapes(std::string_view text, LeadByteTest isLead);
DecodedSnippet<char16_t> DecodeEscapes(std::u16string_view text);

}  // namespace tavrin
