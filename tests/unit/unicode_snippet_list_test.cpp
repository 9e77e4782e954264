// Lists in UTF-8 and UTF-16: converted once at load, cut into lines by the same rules
// as a code-page list, and named and looked up in UTF-16.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "../support/utf16_bytes.h"
#include "files/snippet_list.h"

using namespace std::literals;
using tavrin::ListEncoding;
using tavrin::SnippetList;
using Utf16Lines = std::vector<std::u16string_view>;

namespace {

using tavrin::testing::KindOf;
using tavrin::testing::NameViews;
using tavrin::testing::Utf16Bytes;

// Reads bytes through the ASCII test list system, for tests that need no buffer of their own.
SnippetList Read(std::string_view bytes) { return tavrin::ReadSnippetList(bytes, tavrin::testing::AsciiListSystem()); }

// What Enter inserts for the field's text.
std::u16string LookUp(const SnippetList& list, std::u16string_view name) {
  // Takes the text as a std::u16string, so it suits Unicode lists only; a name not found gives
  // empty text, as the rows show.
  return std::get<std::u16string>(list.TextAt(list.LineNamed(name)).Value);
}

// Mixes ASCII, Japanese, a circled digit, an emoji and a character beyond the Basic Multilingual
// Plane, so each form must keep surrogate pairs whole.
const std::u16string_view kFourLines =
    u"sig=Best regards\r\nよろ=よろしくお願いします\r\n①=丸1 ①\r\nemoji=😀 𠮷野家 한국어\r\n";

}  // namespace

TEST(UnicodeSnippetList, TheFourLineListReadsAlikeInEveryUnicodeForm) {
  const std::string utf8 = "sig=Best regards\r\nよろ=よろしくお願いします\r\n①=丸1 ①\r\nemoji=😀 𠮷野家 한국어\r\n";
  struct Row {
    const char* form;
    std::string bytes;
    ListEncoding encoding;
  };
  const Row rows[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8, ListEncoding::Utf8},
      {"UTF-8 without one", utf8, ListEncoding::Utf8},
      {"UTF-16 little-endian", Utf16Bytes(kFourLines, false), ListEncoding::Utf16Le},
      {"UTF-16 big-endian", Utf16Bytes(kFourLines, true), ListEncoding::Utf16Be},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    const SnippetList list = Read(row.bytes);
    ASSERT_TRUE(KindOf<char16_t>(list));
    EXPECT_EQ(list.Encoding(), row.encoding);
    EXPECT_EQ(NameViews(*KindOf<char16_t>(list)), (Utf16Lines{u"sig", u"よろ", u"①", u"emoji"}));
    // Look-up ignores ASCII letter case: "SIG" finds "sig" and "Emoji" finds "emoji".
    EXPECT_EQ(LookUp(list, u"SIG"), u"Best regards");
    EXPECT_EQ(LookUp(list, u"よろ"), u"よろしくお願いします");
    EXPECT_EQ(LookUp(list, u"Emoji"), u"😀 𠮷野家 한국어");
    EXPECT_EQ(LookUp(list, u"nosuch"), u"");
  }
}

TEST(UnicodeSnippetList, LinesAreCutByTheRulesOfACodePageList) {
  struct Row {
    const char* behaviour;
    std::u16string_view text;
    Utf16Lines lines;
  };
  // The NUL row uses an sv literal so the view keeps the text after the NUL; without it the
  // literal would end at the NUL and prove nothing.
  const Row rows[] = {
      {"empty text", u"", {}},
      {"CR, LF and CR LF mixed, last line without a break", u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
      {"break at the end starts no further line", u"a\r\n", {u"a"}},
      {"LF CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
      {"NUL ends the text mid-line", u"a=1\r\nb\0c\r\nd"sv, {u"a=1", u"b"}},
      {"lines longer than a word, surrogate pairs kept whole", u"😀😀😀😀=𠮷\n😀", {u"😀😀😀😀=𠮷", u"😀"}},
      {"characters below 0x0E other than CR and LF belong to the line", u"\ta\x0B\x0C\x01=b", {u"\ta\x0B\x0C\x01=b"}},
      {"no line separator but CR and LF", u"a\u2028b\u0085c", {u"a\u2028b\u0085c"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    // Little-endian UTF-16 bytes are read back; the kind is dereferenced unchecked, as every row
    // yields a Unicode list.
    EXPECT_EQ(KindOf<char16_t>(Read(Utf16Bytes(row.text, false)))->Lines(), row.lines);
  }
}

TEST(UnicodeSnippetList, NamesAndLookUpFollowTheCodePageRules) {
  // "note", the blank line and "=x" all have empty names, so the empty-name row shows that only a
  // line with '=' is found.
  const SnippetList list = Read(Utf16Bytes(u"note\r\n\r\n=x\r\n😀=a=b\r\nsig =y\r\nmail=\r\nSIG=other\r\n", false));
  EXPECT_EQ(NameViews(*KindOf<char16_t>(list)), (Utf16Lines{u"", u"", u"", u"😀", u"sig ", u"mail", u"SIG"}));
  struct Row {
    const char* behaviour;
    std::u16string_view name;
    std::u16string_view text;
  };
  const Row rows[] = {
      {"further equals signs belong to the text", u"😀", u"a=b"},
      {"empty name finds the first line starting with =", u"", u"x"},
      {"blank before = is part of the name", u"sig ", u"y"},
      {"first match in list order wins", u"Sig ", u"y"},
      {"empty text", u"mail", u""},
      {"line without = is never found", u"note", u""},
      {"half of a surrogate pair is not the name", u"\xD83D", u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(LookUp(list, row.name), row.text);
  }
}

// A list that is not Unicode is held exactly as before: the file's own bytes, cut in
// place, nothing converted.
TEST(UnicodeSnippetList, ACodePageListKeepsItsBytes) {
  const std::string bytes = "\x83\x5C=\x95\x5C\r\nsig=x\r\n\xEF\xBB=y";
  std::shared_ptr<char[]> buffer(new char[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), buffer.get());
  // Passing an owned buffer lets the test check below that the list points into it.
  const SnippetList list = tavrin::ReadSnippetList(buffer, bytes.size(), tavrin::testing::AsciiListSystem());
  ASSERT_TRUE(KindOf<char>(list));
  // The lines are exactly what CutIntoLines makes of the same bytes.
  EXPECT_EQ(KindOf<char>(list)->Lines(), tavrin::CutIntoLines(bytes).Lines);
  // The first line starts at the buffer's first byte: the list holds the caller's bytes in place,
  // not a copy.
  EXPECT_EQ(KindOf<char>(list)->Lines()[0].data(), buffer.get());
}
