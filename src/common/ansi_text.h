#pragma once
// Walking byte strings of the ANSI code page character by character: a lead byte
// takes the next byte with it, so the second byte of a double-byte character is
// never mistaken for a delimiter such as "\" or "=". Portable: the lead-byte test
// is a parameter (IsDBCSLeadByte in the program, IsShiftJisLeadByte elsewhere).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

using LeadByteTest = bool (*)(unsigned char);

// Text of the code page meets UTF-16 (the picker's field) only through exact
// conversions (WideCharToMultiByte without best-fit stand-ins, and
// MultiByteToWideChar, in the program).
// ASCII alone is the same in every code page: the conversions of a code page that
// holds nothing else.
std::optional<std::string> AsciiToCodePage(std::u16string_view text);
std::u16string AsciiCodePageToUtf16(std::string_view bytes);

// Turns whole characters of the code page into UTF-16 (MultiByteToWideChar in the
// program); it is only ever handed runs of whole characters.
using CodePageToUtf16 = std::u16string (*)(std::string_view bytes);

struct CodePageConversion {
  // The text in the code page, or nothing when one of its characters has no exact form there.
  std::optional<std::string> (*toCodePage)(std::u16string_view text) = AsciiToCodePage;
  CodePageToUtf16 toUtf16 = AsciiCodePageToUtf16;
};

// A code page without double-byte characters.
bool NoLeadBytes(unsigned char b);

// Lead bytes of code page 932: 0x81-0x9F and 0xE0-0xFC.
bool IsShiftJisLeadByte(unsigned char b);

// Byte length of the character at pos: 2 for a lead byte with a byte after it, else 1.
std::size_t CharLengthAt(std::string_view s, std::size_t pos, LeadByteTest isLead);

std::size_t CharCount(std::string_view s, LeadByteTest isLead);

// Byte offset where character number charIndex begins; s.size() when s has fewer.
std::size_t ByteOffsetOfChar(std::string_view s, std::size_t charIndex, LeadByteTest isLead);

// Byte offset of the first character equal to the single byte c, or npos.
std::size_t FindFirstChar(std::string_view s, char c, LeadByteTest isLead);

// Byte offset of the last character that is one of the single bytes in set, or npos.
std::size_t FindLastCharOf(std::string_view s, std::string_view set, LeadByteTest isLead);

}  // namespace tavrin
