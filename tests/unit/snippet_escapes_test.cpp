/*
 * Checks DecodeEscapes against tables of rows, each giving a raw snippet, the decoded text and the
 * caret offset, where kAfter means no marker was found. The same ASCII rows run twice: once as
 * code-page bytes with the Shift-JIS lead-byte test and once widened to UTF-16, so both overloads
 * must agree on every row. Further tables cover double-byte characters whose trail byte equals a
 * backslash, and UTF-16 surrogate pairs next to escapes. The last test reads a snippet list from
 * bytes or from a UTF-16 file and checks that only TextToInsert decodes, and only after
 * UseEscapes(true).
 */
#include "files/snippet_escapes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../support/test_list_system.h"
#include "files/snippet_list.h"

using tavrin::DecodeEscapes;
using tavrin::IsShiftJisLeadByte;
using tavrin::kCaretAfterText;

namespace {

// Short alias so each row fits on one line; a row expecting this caret expects the text to carry
// no caret marker.
constexpr std::size_t kAfter = kCaretAfterText;

struct Row {
  const char* behaviour;
  std::string_view raw;
  std::string_view text;
  // Offset counted in units of the decoded text, not of raw: for "a\\|b\\|c" the first marker
  // gives 1 and the second changes nothing.
  std::size_t caret;
};

// ASCII rows, which read alike as Shift-JIS bytes and as UTF-16.
const Row kAsciiRows[] = {
    {"no escape: the text as written", "Best regards", "Best regards", kAfter},
    {"\\n is a line break, CR LF", "a\\nb", "a\r\nb", kAfter},
    {"\\t is a tab", "a\\tb", "a\tb", kAfter},
    {"\\\\ is one backslash", "a\\\\b", "a\\b", kAfter},
    {"\\| marks the caret and inserts nothing", "<b>\\|</b>", "<b></b>", 3},
    {"a second \\| inserts nothing and moves nothing", "a\\|b\\|c", "abc", 1},
    {"\\| at the start", "\\|ab", "ab", 0},
    {"\\| at the end", "ab\\|", "ab", 2},
    {"an unknown escape stays as written", "C:\\Users\\x \\N \\r", "C:\\Users\\x \\N \\r", kAfter},
    {"a backslash at the end stays", "dir\\", "dir\\", kAfter},
    {"a lone backslash stays", "\\", "\\", kAfter},
    {"\\\\n is a backslash and a literal n", "a\\\\nb", "a\\nb", kAfter},
    {"\\\\| is a backslash and a literal bar", "a\\\\|b", "a\\|b", kAfter},
    {"three backslashes and n: one backslash, then a line break", "\\\\\\n", "\\\r\n", kAfter},
    {"the caret counts the decoded text before it", "L1\\nL2\\t\\|x", "L1\r\nL2\tx", 7},
    {"an empty text", "", "", kAfter},
};

// Widens each byte to one char16_t unit, which gives the same characters only for ASCII; every
// string passed here is ASCII.
std::u16string Units(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(SnippetEscapes, DecodeInACodePageText) {
  for (const Row& row : kAsciiRows) {
    SCOPED_TRACE(row.behaviour);
    // The predicate decides which bytes start a double-byte character; these rows hold none, so
    // the result must equal the UTF-16 run's.
    const auto decoded = DecodeEscapes(row.raw, IsShiftJisLeadByte);
    EXPECT_EQ(decoded.Text, row.text);
    EXPECT_EQ(decoded.Caret, row.caret);
  }
}

TEST(SnippetEscapes, DecodeInAUtf16Text) {
  for (const Row& row : kAsciiRows) {
    SCOPED_TRACE(row.behaviour);
    // The UTF-16 overload takes no predicate; carets are compared in units, which here equal the
    // byte counts of the code-page run.
    const auto decoded = DecodeEscapes(Units(row.raw));
    EXPECT_EQ(decoded.Text, Units(row.text));
    EXPECT_EQ(decoded.Caret, row.caret);
  }
}

// 表 is 95 5C and ソ is 83 5C: their trail byte is the byte of a backslash.
TEST(SnippetEscapes, AShiftJisTrailByteIsNeverABackslash) {
  // A trail byte 5C is taken with its lead byte, so only a backslash that starts a character opens
  // an escape. In the fourth row the caret is 5: the tab, then two two-byte characters. In the
  // last row 95 takes the backslash as its trail, so the bar is plain text.
  const Row rows[] = {
      {"表 before n stays 表n", "\x95\x5Cn", "\x95\x5Cn", kAfter},
      {"ソ before | is no caret", "\x83\x5C|", "\x83\x5C|", kAfter},
      {"表, then the escape \\n", "\x95\x5C\\n", "\x95\x5C\r\n", kAfter},
      {"escapes on both sides of ソ表", "\\t\x83\x5C\x95\x5C\\|\\\\", "\t\x83\x5C\x95\x5C\\", 5},
      {"ソ then a real backslash pair", "\x83\x5C\\\\n", "\x83\x5C\\n", kAfter},
      {"a lone lead byte at the end after an escape", "\\n\x95", "\r\n\x95", kAfter},
      {"a lead byte before a backslash takes it as its trail", "\x95\\|", "\x95\\|", kAfter},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const auto decoded = DecodeEscapes(row.raw, IsShiftJisLeadByte);
    EXPECT_EQ(decoded.Text, row.text);
    EXPECT_EQ(decoded.Caret, row.caret);
  }
}

TEST(SnippetEscapes, SurrogatePairsStayWholeBesideEscapes) {
  // 😀 is D83D DE00, 𠮷 is D842 DFB7.
  struct Utf16Row {
    const char* behaviour;
    std::u16string raw;
    std::u16string text;
    std::size_t caret;
  };
  // Carets count UTF-16 units, so one pair before the marker gives 2. After a lone high surrogate
  // the marker stays as written, so removing it never joins D83D and DE00 into one pair.
  const Utf16Row rows[] = {
      {"pairs around a line break", u"\U0001F600\\n\U00020BB7", u"\U0001F600\r\n\U00020BB7", kAfter},
      {"the caret between two pairs, in units", u"\U0001F600\\|\U00020BB7", u"\U0001F600\U00020BB7", 2},
      {"a backslash before a pair stays", u"\\\U0001F600", u"\\\U0001F600", kAfter},
      {"a lone high surrogate before an escape", u"\xD83D\\t", u"\xD83D\t", kAfter},
      {"a marker after half a pair stays, joining no halves", u"\xD83D\\|\xDE00", u"\xD83D\\|\xDE00", kAfter},
      {"a full-width backslash is no escape", u"\uFF3Cn\u00A5n", u"\uFF3Cn\u00A5n", kAfter},
  };
  for (const Utf16Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const auto decoded = DecodeEscapes(row.raw);
    EXPECT_EQ(decoded.Text, row.text);
    EXPECT_EQ(decoded.Caret, row.caret);
  }
}

// The list decodes only the text that Enter inserts, and only with escapes on; names
// and lookups always see the line as written.
TEST(SnippetEscapes, TheListDecodesTheChosenTextOnlyWhenSwitchedOn) {
  using tavrin::SnippetList;
  using tavrin::SnippetText;
  // Two lines: one named "p\\n" whose name holds an escape, to show names are never decoded, and
  // one named "sig".
  const std::string_view bytes = "p\\n=C:\\dir\\|\r\nsig=Best\\nJo\\|\r\n";
  for (const char* encoding : {"code page", "UTF-16"}) {
    SCOPED_TRACE(encoding);
    const bool utf16 = std::string_view(encoding) == "UTF-16";
    std::string file(bytes);
    if (utf16) {
      // A UTF-16 little-endian byte-order mark, then each ASCII byte followed by a zero byte,
      // gives the same lines as UTF-16 units.
      file = "\xFF\xFE";
      for (const char c : bytes) file += {c, '\0'};
    }
    SnippetList list = tavrin::ReadSnippetList(file, tavrin::testing::AsciiListSystem(IsShiftJisLeadByte));
    // Builds the expected value in whichever form the list holds, so one set of expectations
    // serves both encodings.
    const auto text = [&](std::string_view ascii) {
      return utf16 ? SnippetText{Units(ascii)}.Value : SnippetText{std::string(ascii)}.Value;
    };
    const int path = list.LineNamed(u"p\\n");
    const int sig = list.LineNamed(u"sig");
    ASSERT_EQ(path, 0) << "the name stays as written";
    ASSERT_EQ(sig, 1);
    EXPECT_EQ(list.TextToInsert(sig).Value, text("Best\\nJo\\|"));
    // With escapes off the text comes back raw and \\| is no marker, so the caret stays after the
    // text.
    EXPECT_EQ(list.TextToInsert(sig).Caret, kAfter);

    list.UseEscapes(true);
    EXPECT_EQ(list.LineNamed(u"p\\n"), 0);
    EXPECT_EQ(list.TextToInsert(path).Value, text("C:\\dir"));
    // "C:\\dir\\|" keeps the unknown escape \\d as written and puts the caret after the six units
    // of C:\\dir.
    EXPECT_EQ(list.TextToInsert(path).Caret, 6u);
    EXPECT_EQ(list.TextToInsert(sig).Value, text("Best\r\nJo"));
    // Best, CR LF and Jo are 4 + 2 + 2 = 8 units before the marker.
    EXPECT_EQ(list.TextToInsert(sig).Caret, 8u);
    EXPECT_EQ(list.TextAt(sig).Value, text("Best\\nJo\\|")) << "the line itself is unchanged";
    // An index of -1 names no line and gives an empty text rather than failing.
    EXPECT_TRUE(list.TextToInsert(-1).Empty());
  }
}

}  // namespace
