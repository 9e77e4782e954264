/*
 * Tests DecodeListText, which takes a list file's raw bytes and reports the encoding it chose
 * along with the text as UTF-16 units, leaving the text empty when the list stays in the code
 * page. The tables cover byte-order marks, the choice between UTF-8 and the code page for unmarked
 * bytes, where a NUL ends the text, and how ill-formed UTF-8 behind a mark turns into replacement
 * characters. A last test encodes every Unicode scalar value with local reference encoders and
 * checks the decoder, MeasureUtf8 and FirstInvalidUtf8 against them.
 */
#include "files/list_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../support/utf16_bytes.h"
#include "common/unicode_text.h"

using namespace std::literals;
using tavrin::ListEncoding;

namespace {

using tavrin::testing::Utf16Bytes;

// Builds the string from Size rather than a terminator, so the unit count alone decides the
// length.
std::u16string TextOf(const tavrin::ListText& text) { return {text.Units.get(), text.Size}; }

// Reference UTF-8 encoder of one to four bytes by range, with the lead byte holding the high bits
// and each following byte six bits under 0x80; for example U+00E9 gives 0xC0|3 = C3 and 0x80|0x29
// = A9.
std::string Utf8Of(char32_t c) {
  if (c < 0x80) return {static_cast<char>(c)};
  if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  if (c < 0x10000) {
    return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  }
  return {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
          static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// Reference UTF-16 encoder; above the BMP the offset from 0x10000 splits into two ten-bit halves,
// so U+1F600 has offset 0xF600 and gives D800+0x3D = D83D and DC00+0x200 = DE00.
std::u16string Utf16Of(char32_t c) {
  if (c < 0x10000) return {static_cast<char16_t>(c)};
  return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

}  // namespace

TEST(ListText, EncodingIsDecidedByTheMarkOrByTheWholeText) {
  // So (83 5C) and hyo (95 5C) in Shift-JIS; their first bytes are never UTF-8 leads.
  const std::string longUtf8 = [] {
    std::string text;
    // 3000 three-byte characters make 9000 well-formed bytes, so the bad pair appended at the end
    // lies far beyond the first non-ASCII byte and can only be caught by checking the whole text.
    for (int i = 0; i < 3000; ++i) text += "よ";
    return text;
  }();
  struct Row {
    const char* behaviour;
    std::string bytes;
    ListEncoding encoding;
    std::u16string text;  // the Unicode text; empty for a code-page list
  };
  // An unmarked text becomes UTF-8 only if it holds a non-ASCII byte and is well-formed up to its
  // first NUL; pure ASCII and empty input stay in the code page, and bytes after a NUL count for
  // nothing.
  const Row rows[] = {
      {"no mark, ASCII only: code page", "sig=Best regards\r\n", ListEncoding::CodePage, u""},
      {"no mark, empty file: code page", "", ListEncoding::CodePage, u""},
      {"no mark, well-formed UTF-8: UTF-8", "sig=x\nよろ=😀 𠮷", ListEncoding::Utf8, u"sig=x\nよろ=😀 𠮷"},
      {"UTF-8 mark belongs to no name", "\xEF\xBB\xBFsig=x", ListEncoding::Utf8, u"sig=x"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", ListEncoding::Utf8, u""},
      {"UTF-16 little-endian", Utf16Bytes(u"よ=😀\r\n", false), ListEncoding::Utf16Le, u"よ=😀\r\n"},
      {"UTF-16 big-endian", Utf16Bytes(u"よ=😀\r\n", true), ListEncoding::Utf16Be, u"よ=😀\r\n"},
      {"UTF-16: a last odd byte is dropped", Utf16Bytes(u"ab", false) + "c", ListEncoding::Utf16Le, u"ab"},
      {"UTF-16: a NUL unit ends the text", Utf16Bytes(u"a\0b"sv, false), ListEncoding::Utf16Le, u"a"},
      {"UTF-8: a NUL ends the text", "よ=x\0\xFF"s, ListEncoding::Utf8, u"よ=x"},
      {"what follows a NUL decides nothing", "sig=x\0よ"s, ListEncoding::CodePage, u""},
      {"Shift-JIS: code page", "\x83\x5C=\x95\x5C", ListEncoding::CodePage, u""},
      {"ill-formed long after the first non-ASCII byte: code page", longUtf8 + "\x83\x5C", ListEncoding::CodePage, u""},
      {"UTF-8 cut off at the very end: code page", "よ\xE3\x81", ListEncoding::CodePage, u""},
      // Half-width katakana te and su (C3 BD) form a well-formed UTF-8 sequence: such
      // a code-page list is taken for UTF-8, as the rule says.
      {"code-page bytes that happen to be UTF-8: UTF-8", "\xC3\xBD=x", ListEncoding::Utf8, u"ý=x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const tavrin::ListText text = tavrin::DecodeListText(row.bytes);
    EXPECT_EQ(text.Encoding, row.encoding);
    EXPECT_EQ(TextOf(text), row.text);
  }
}

// One U+FFFD for each maximal ill-formed subpart: the longest start of a well-formed
// sequence, or a single byte that starts none.
TEST(ListText, IllFormedUtf8InAMarkedListBecomesReplacementCharacters) {
  struct Row {
    const char* behaviour;
    std::string_view bytes;
    std::u16string_view text;
  };
  const Row rows[] = {
      {"the Unicode Standard's example",
       "a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
      {"overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut off by the end", "\xF0\x9F\x98", u"\uFFFD"},
      {"cut off by a line break", "\xE3\x81\r\nx", u"\uFFFD\r\nx"},
      {"bytes never used by UTF-8", "\xFE\xFF\xF5", u"\uFFFD\uFFFD\uFFFD"},
      {"Shift-JIS behind a UTF-8 mark", "\x83\x5C", u"\uFFFD\\"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    // The UTF-8 mark in front forces UTF-8, so ill-formed bytes must be replaced instead of
    // sending the list to the code page.
    const tavrin::ListText text = tavrin::DecodeListText("\xEF\xBB\xBF"s.append(row.bytes));
    EXPECT_EQ(text.Encoding, ListEncoding::Utf8);
    EXPECT_EQ(TextOf(text), row.text);
  }
}

TEST(ListText, EveryScalarValueConvertsToItsUtf16) {
  std::string utf8;
  std::u16string utf16;
  // The loop yields 4,382,591 UTF-8 bytes and 2,160,639 UTF-16 units, so reserving 5 Mi bytes and
  // 3 Mi units up front avoids regrowing the strings.
  utf8.reserve(5 << 20);
  utf16.reserve(3 << 20);
  // Starting at 1 keeps out a NUL, which would end the decoded text; surrogates are skipped
  // because they are not scalar values and would be ill-formed in UTF-8.
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    utf8 += Utf8Of(c);
    utf16 += Utf16Of(c);
  }
  // MeasureUtf8 must count the same UTF-16 length as the reference encoder, and FirstInvalidUtf8
  // must find no bad byte anywhere.
  EXPECT_EQ(tavrin::MeasureUtf8(utf8).Utf16Units, utf16.size());
  EXPECT_EQ(tavrin::FirstInvalidUtf8(utf8), std::string_view::npos);
  const tavrin::ListText text = tavrin::DecodeListText(utf8);
  ASSERT_EQ(text.Encoding, ListEncoding::Utf8);
  // With == inside EXPECT_TRUE, a failure reports only the comparison and prints neither of the
  // two strings of over two million units.
  EXPECT_TRUE(TextOf(text) == utf16);
}
