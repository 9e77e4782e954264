/*
 * Implements the character-by-character walks over code-page bytes. CharLengthAt is the single
 * step that each search here takes. Counting and offsets go through the shared walk with the same
 * lead-byte test. The ASCII pair converts a code page that holds nothing but ASCII.
 */
#include "common/ansi_text.h"

#include "common/text_walk.h"

namespace tavrin {

std::optional<std::string> AsciiToCodePage(std::u16string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char16_t unit : text) {
    // Any unit of 0x80 or above, surrogates included, has no exact form here, so the whole text
    // gets no value.
    if (unit >= 0x80) return std::nullopt;
    ascii += static_cast<char>(unit);
  }
  return ascii;
}

// A byte of 0x80 and above is no ASCII: it shows as U+FFFD.
std::u16string AsciiCodePageToUtf16(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (const char b : bytes) text += static_cast<unsigned char>(b) < 0x80 ? static_cast<char16_t>(b) : u'\uFFFD';
  return text;
}

bool NoLeadBytes(unsigned char) { return false; }

bool IsShiftJisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::size_t CharLengthAt(std::string_view s, std::size_t pos, LeadByteTest isLead) {
  // A lead byte in the last position counts as 1, so no walk ever steps past the end.
  return (isLead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size()) ? 2 : 1;
}

std::size_t CharCount(std::string_view s, LeadByteTest isLead) { return CountChars(s, CodePageWalk{isLead}); }

std::size_t ByteOffsetOfChar(std::string_view s, std::size_t charIndex, LeadByteTest isLead) {
  return OffsetOfChar(s, charIndex, CodePageWalk{isLead});
}

std::size_t FindFirstChar(std::string_view s, char c, LeadByteTest isLead) {
  for (std::size_t pos = 0; pos < s.size(); pos += CharLengthAt(s, pos, isLead)) {
    if (s[pos] == c) return pos;
  }
  return std::string_view::npos;
}

std::size_t FindLastCharOf(std::string_view s, std::string_view set, LeadByteTest isLead) {
  std::size_t found = std::string_view::npos;
  for (std::size_t pos = 0; pos < s.size(); pos += CharLengthAt(s, pos, isLead)) {
    // Only the first byte of each character is compared, so a trail byte equal to a set member
    // never matches; the last match wins.
    if (set.find(s[pos]) != std::string_view::npos) found = pos;
  }
  return found;
}

}  // namespace tavrin
