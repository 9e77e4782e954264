// Finding snippets by the words of the field: in names and texts, letter case
// ignored, whole characters only, the name entries first, at most `cap` held,
// words that change nothing dropped, at most kMaxWords looked for, and the same
// result however the list is sliced and whatever a slice may do.
#include "ui/finding/word_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "../support/utf16_bytes.h"

namespace {

using Hits = std::vector<std::uint32_t>;
using tavrin::SnippetList;
using tavrin::WordSearch;

struct Found {
  Hits names;
  Hits texts;
  std::size_t beyond = 0;
  bool operator==(const Found &) const = default;
};

void PrintTo(const Found &found, std::ostream *out) {
  *out << "names {";
  for (const auto line : found.names) *out << ' ' << line;
  *out << " } texts {";
  for (const auto line : found.texts) *out << ' ' << line;
  *out << " } beyond " << found.beyond;
}

// The held rows' lines: those of the tiers where every word is in the name, and
// the others, each in row order.
Found FoundIn(const WordSearch &search) {
  Found found;
  for (std::size_t row = 0; row < search.Count(); ++row) {
    const bool inName = search.TierAt(row) <= WordSearch::Tier::InName;
    (inName ? found.names : found.texts).push_back(search.LineAt(row));
  }
  found.beyond = search.Beyond();
  return found;
}

Found Search(const SnippetList &list, std::u16string_view field, std::size_t cap = WordSearch::kDefaultCap,
             std::size_t slice = tavrin::kEveryLine, std::size_t units = WordSearch::kNoUnitBound) {
  WordSearch search(list, field, cap);
  while (!search.Advance(slice, units)) {
  }
  EXPECT_TRUE(search.Done());
  return FoundIn(search);
}

std::size_t WordsLookedFor(const SnippetList &list, std::u16string_view field) {
  return WordSearch(list, field).WordsLookedFor();
}

SnippetList UnicodeList(std::u16string_view text) {
  tavrin::ListSystem system;
  system.unicodeFold = [] {
    static const auto fold = std::make_shared<const tavrin::Utf16CaseFold>(
        tavrin::Utf16CaseFold::FromSystem({tavrin::testing::TestLowerCase, [](auto, auto) { return true; }}));
    return fold;
  };
  return tavrin::ReadSnippetList(tavrin::testing::Utf16Bytes(text, false),
                                 std::make_shared<const tavrin::ListSystem>(std::move(system)));
}

// Shift-JIS lead bytes, ASCII letters folded, and each byte typed as the unit
// of its value.
SnippetList ShiftJisList(std::string_view bytes) {
  tavrin::ListSystem system = *tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte);
  system.conversion = {tavrin::testing::UnitsAsBytes, tavrin::testing::BytesAsUnits};
  return tavrin::ReadSnippetList(bytes, std::make_shared<const tavrin::ListSystem>(std::move(system)));
}

struct Row {
  const char *behaviour;
  std::u16string_view list;
  std::u16string_view field;
  Hits names;
  Hits texts;
};

// Lists of ASCII alone: searched as a Unicode list and as a code-page list.
TEST(WordSearch, FindsTheLinesHoldingEveryWordInNameOrText) {
  const Row rows[] = {
      {"one word, in names and in texts", u"alpha=1\nbeta=alpha\ngamma=2\nalphabet=3", u"alph", {0, 3}, {1}},
      {"two words in either order", u"mail sign=1\nsign=mail\nsig=mail", u"mail sign", {0}, {1}},
      {"two words the other way", u"mail sign=1\nsign=mail\nsig=mail", u"sign mail", {0}, {1}},
      {"each word in either part", u"mail=sign\nsign=x", u"sign mail", {}, {0}},
      {"letter case ignored both ways", u"Hello=x\nhello=y\nx=HELLO", u"hELLo", {0, 1}, {2}},
      {"no word across the =", u"abc=def", u"c=d", {}, {}},
      {"an = inside the text is text", u"abc=d=ef", u"d=e", {}, {0}},
      {"a line without = holds nothing", u"alpha\nalpha=x", u"alpha", {1}, {}},
      {"repeated blanks make no empty words", u"a b=x\na=y\nb=z", u"  a \t\u3000 b  ", {0}, {}},
      {"a text of blanks finds nothing", u"a=b", u" \t\u3000 ", {}, {}},
      {"names first, each group in list order", u"x=apple\napple=y\nz=apple\napple pie=w", u"apple", {1, 3}, {0, 2}},
      {"a repeated name's later line counts", u"sig=a\nSIG=b\nsig=c", u"sig", {0, 1, 2}, {}},
      {"a word longer than every part", u"ab=cd", u"abcde", {}, {}},
      {"the empty name", u"=hello", u"hello", {}, {0}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.behaviour);
    const Found expected{row.names, row.texts, 0};
    EXPECT_EQ(Search(UnicodeList(row.list), row.field), expected) << "in UTF-16";
    EXPECT_EQ(Search(ShiftJisList(std::string(row.list.begin(), row.list.end())), row.field), expected)
        << "in the code page";
  }
}

// Long texts are run through several units at a time: the word at every place
// of one, and a text that holds only its other letters.
TEST(WordSearch, FindsAWordAtAnyPlaceOfALongText) {
  std::u16string list;
  for (std::size_t place = 0; place <= 24; ++place) {
    list += u"n=" + std::u16string(place, u'-') + u"NoTe" + std::u16string(24 - place, u'-') + u"\n";
  }
  list += u"n=-o-t-e-n-o-t-e--O--T--E--no-te--\n";
  Hits all(25);
  for (std::uint32_t line = 0; line < all.size(); ++line) all[line] = line;
  EXPECT_EQ(Search(UnicodeList(list), u"nOtE"), (Found{{}, all, 0})) << "in UTF-16";
  EXPECT_EQ(Search(ShiftJisList(std::string(list.begin(), list.end())), u"nOtE"), (Found{{}, all, 0}))
      << "in the code page";
}

TEST(WordSearch, MatchesWholeCharactersOfAUnicodeList) {
  const Row rows[] = {
      {"full-width letters in any case", u"ＡＢＣ=1\nx=ａｂｃｄ\nabc=2", u"ａＢｃ", {0}, {1}},
      {"a letter beyond the plane in any case", u"𐐀𐐁=1\nx=𐐨𐐩\n𐐨=2", u"𐐨𐐁", {0}, {1}},
      {"an emoji", u"hi 😀=1\nx=😀😀\n😁=2", u"😀", {0}, {1}},
      {"𠮷 and a letter", u"𠮷野家=1\nx=吉野\nya=𠮷x", u"𠮷", {0}, {2}},
      {"the high half of a pair", u"😀=1\n\xD83D=2\nx=\xD83Dy", u"\xD83D", {1}, {2}},
      {"the low half of a pair", u"😀=1\n\xDE00=2\nx=a\xDE00", u"\xDE00", {1}, {2}},
      {"halves joined across two pairs", u"😀😀=1", u"\xDE00\xD83D", {}, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(Search(UnicodeList(row.list), row.field), (Found{row.names, row.texts, 0}));
  }
}

// 表 is 0x95 0x5C and 予 is 0x97 0x5C: their second byte is "\". 示 is 0x8E
// 0xA6, and 0xA6 alone is the half-width katakana ｦ.
TEST(WordSearch, MatchesWholeDoubleByteCharactersOfTheCodePage) {
  struct ByteRow {
    const char *behaviour;
    std::string_view list;
    std::u16string_view field;
    Hits names;
    Hits texts;
  };
  const ByteRow rows[] = {
      {"a character whose second byte is \\", "\x95\x5C=1\nx=\x97\x5C\x95\x5C\na\\b=2", u"\x95\x5C", {0}, {1}},
      {"\\ is not the second byte of one", "\x95\x5C=1\nx=\x95\x5C\na\\b=2", u"\\", {2}, {}},
      {"a trail byte alone is not inside one", "\x8E\xA6=1\nx=\xA6\n\xA6\x8E\xA6=2", u"\xA6", {2}, {1}},
      {"a lead byte alone is half of one", "\x95\x5C=1\nx=\x95\x5C", u"\x95", {}, {}},
      {"a word ending in half of one", "a\x95\x5C=1\nx=a\x95\x5C", u"a\x95", {}, {}},
      {"a word starting in one's second half", "\x95\x5C\x95\x5C=1", u"\x5C\x95\x5C", {}, {}},
      {"letters around double-byte ones", "\x95\x5CSig=1\nx=SIG\x97\x5C", u"\x95\x5Csig", {0}, {}},
      {"a character with no exact form in the code page", "a=b\n\x95\x5C=c", u"a \u8868", {}, {}},
  };
  for (const ByteRow &row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(Search(ShiftJisList(row.list), row.field), (Found{row.names, row.texts, 0}));
  }
}

// Lines 0, 1, 2 and 5 hold the word in their text, lines 3 and 4 in their name.
TEST(WordSearch, HoldsAtMostTheCapAndCountsTheRest) {
  const SnippetList list = UnicodeList(u"a=w\nb=w\nc=w\nw=d\nw=e\nf=w");
  EXPECT_EQ(Search(list, u"w", 3), (Found{{3, 4}, {0}, 3})) << "name entries push the last text entries out";
  EXPECT_EQ(Search(list, u"w", 1), (Found{{3}, {}, 5})) << "a full cap of names keeps the first";
  EXPECT_EQ(Search(list, u"w", 0), (Found{{}, {}, 6}));
  EXPECT_EQ(Search(list, u"w", 6), (Found{{3, 4}, {0, 1, 2, 5}, 0}));
}

TEST(WordSearch, AnySlicingGivesTheSameResult) {
  std::u16string text;
  for (int i = 0; i < 300; ++i) {
    text += (i % 7 == 0 ? u"note " : u"memo ") + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"=" +
            (i % 5 == 0 ? u"a NOTE" : u"text") + u"\n";
  }
  for (const SnippetList &list : {UnicodeList(text), ShiftJisList(std::string(text.begin(), text.end()))}) {
    const Found whole = Search(list, u"note", 50);
    EXPECT_EQ(whole.names.size() + whole.texts.size(), 50u);
    EXPECT_EQ(Search(list, u"note", 50, 1), whole);
    EXPECT_EQ(Search(list, u"note", 50, 7), whole);
  }
}

TEST(WordSearch, AdvancesByTheLinesItIsGiven) {
  const SnippetList list = UnicodeList(u"a=1\nb=2\nc=3\nd=4\ne=5");
  WordSearch search(list, u"c");
  EXPECT_FALSE(search.Advance(0));
  EXPECT_EQ(search.Scanned(), 0u);
  EXPECT_FALSE(search.Advance(2));
  EXPECT_EQ(search.Scanned(), 2u);
  EXPECT_EQ(search.Count(), 0u);
  EXPECT_TRUE(search.Advance(tavrin::kEveryLine));
  EXPECT_EQ(search.Scanned(), 5u);
  EXPECT_EQ(FoundIn(search), (Found{{2}, {}, 0}));
  EXPECT_TRUE(search.Advance(1)) << "a finished search stays finished";
}

TEST(WordSearch, IsDoneAtOnceWithNothingToFind) {
  const SnippetList list = UnicodeList(u"a=1");
  EXPECT_TRUE(WordSearch(list, u"").Done());
  EXPECT_TRUE(WordSearch(list, u"   ").Done());
  EXPECT_TRUE(WordSearch(SnippetList(), u"a").Done());
  EXPECT_TRUE(WordSearch(ShiftJisList("a=1"), u"a \u8868").Done()) << "a word the code page cannot hold";
  EXPECT_FALSE(WordSearch(list, u"a").Done());
}

TEST(WordSearch, LooksOnlyAtTheEntriesTheListOffers) {
  SnippetList list = UnicodeList(u"a=1\na=2\na=3");
  list.KeepEntries(2);
  EXPECT_EQ(Search(list, u"a"), (Found{{0, 1}, {}, 0}));
}

// Each row's field holds words that add nothing to its first ones: the result
// is that of the first ones, and only they are looked for.
TEST(WordSearch, DropsWordsThatChangeNothing) {
  struct DropRow {
    const char *behaviour;
    std::u16string_view field;
    std::u16string_view same;  // the words that are looked for
  };
  const DropRow rows[] = {
      {"a word typed again", u"sign sign", u"sign"},
      {"a word again in other letter case", u"sign SIGN Sign", u"sign"},
      {"a word inside one before it", u"signature ign", u"signature"},
      {"a word inside one after it", u"gna signature", u"signature"},
      {"a word inside each of two others", u"nat signature nation", u"signature nation"},
      {"the start and the end of one", u"sig signature ure", u"signature"},
      {"words that only overlap", u"signa nature", u"signa nature"},
  };
  const std::u16string_view list =
      u"signature=1\nsign=nature\nnation=signature\nsig=na\nnature "
      u"signa=x\nx=GNATURE";
  for (const DropRow &row : rows) {
    SCOPED_TRACE(row.behaviour);
    for (const SnippetList &each : {UnicodeList(list), ShiftJisList(std::string(list.begin(), list.end()))}) {
      EXPECT_EQ(Search(each, row.field), Search(each, row.same));
      EXPECT_EQ(WordsLookedFor(each, row.field), tavrin::SplitWords(row.same).size());
    }
  }
}

// A word is dropped only when it lies inside the other between whole
// characters: where the other is found, the half of one of its characters is
// not.
TEST(WordSearch, KeepsAWordInsideAnotherOnlyBetweenItsCharacters) {
  struct ByteRow {
    const char *behaviour;
    std::string_view list;
    std::u16string_view field;
    Hits names;
    Hits texts;
    std::size_t words;
  };
  // 表 is 0x95 0x5C, 示 is 0x8E 0xA6; 0x5C alone is "\".
  const ByteRow codePage[] = {
      {"\\ and the character it ends", "\x95\x5C=1\n\x95\x5C\\=2\nx=\x95\x5C a\\b", u"\\ \x95\x5C", {1}, {2}, 2},
      {"a lead byte and the character it begins", "\x95\x5C=1\n\x95\x5C=\x95", u"\x95 \x95\x5C", {}, {1}, 2},
      {"a character and a word it begins", "\x95\x5C=1\n\x95\x5C\x8E\xA6=2", u"\x95\x5C \x95\x5C\x8E\xA6", {1}, {}, 1},
  };
  for (const ByteRow &row : codePage) {
    SCOPED_TRACE(row.behaviour);
    const SnippetList list = ShiftJisList(row.list);
    EXPECT_EQ(Search(list, row.field), (Found{row.names, row.texts, 0}));
    EXPECT_EQ(WordsLookedFor(list, row.field), row.words);
  }
  struct UnitRow {
    const char *behaviour;
    std::u16string_view list;
    std::u16string_view field;
    Hits names;
    Hits texts;
    std::size_t words;
  };
  const UnitRow unicode[] = {
      {"the low half and its pair", u"😀=1\n😀\xDE00=2", u"\xDE00 😀", {1}, {}, 2},
      {"the high half and its pair", u"😀=1\n\xD83D😀=2", u"\xD83D 😀", {1}, {}, 2},
      {"a pair inside a word", u"😀=1\na😀b=2", u"😀 a😀b", {1}, {}, 1},
  };
  for (const UnitRow &row : unicode) {
    SCOPED_TRACE(row.behaviour);
    const SnippetList list = UnicodeList(row.list);
    EXPECT_EQ(Search(list, row.field), (Found{row.names, row.texts, 0}));
    EXPECT_EQ(WordsLookedFor(list, row.field), row.words);
  }
}

std::u16string Numbered(char16_t letter, int number) {
  return {letter, static_cast<char16_t>(u'0' + number / 10), static_cast<char16_t>(u'0' + number % 10)};
}

// Words w00 to w39: line 0 holds the first kMaxWords of them in its name, line
// 1 all of them.
TEST(WordSearch, LooksForAtMostTheFirstWordsOfTheField) {
  static_assert(WordSearch::kMaxWords == 32);
  std::u16string first;
  std::u16string all;
  std::u16string field;
  for (int i = 0; i < 40; ++i) {
    (i < 32 ? first : all) += Numbered(u'w', i);
    field += Numbered(u'w', i) + u" ";
  }
  const SnippetList list = UnicodeList(first + u"=1\n" + first + all + u"=2\nx=" + first);
  EXPECT_EQ(WordsLookedFor(list, field), 32u);
  EXPECT_EQ(Search(list, field), (Found{{0, 1}, {2}, 0})) << "the words beyond are ignored";
  EXPECT_EQ(Search(list, field + u"W00z"), (Found{{}, {}, 0})) << "a word that holds a first one takes its place";
  EXPECT_EQ(WordsLookedFor(list, field + u"W00z"), 32u);
}

// x000 to x299 make one long word, in the texts of both lines; its pieces x000
// to x254 are other words inside it, told apart as typed, and z a word of line
// 0 only.
TEST(WordSearch, TakesOnlyTheFirstDifferentWordsTyped) {
  std::u16string whole;
  for (int i = 0; i < 300; ++i) whole += u"x" + Numbered(static_cast<char16_t>(u'0' + i / 100), i % 100);
  const SnippetList list = UnicodeList(u"a=" + whole + u" z\nb=" + whole);
  std::u16string field = whole;
  for (std::size_t piece = 0; piece + 2 < WordSearch::kMaxTypedWords; ++piece)
    field += u" " + whole.substr(4 * piece, 4);
  EXPECT_EQ(WordsLookedFor(list, field + u" z"), 2u);
  EXPECT_EQ(Search(list, field + u" z"), (Found{{}, {0}, 0}));
  field += u" " + whole.substr(4 * (WordSearch::kMaxTypedWords - 2), 4);
  EXPECT_EQ(WordsLookedFor(list, field + u" z"), 1u) << "z comes after the first different words";
  EXPECT_EQ(Search(list, field + u" z"), (Found{{}, {0, 1}, 0}));
}

// Lines of 100,000 units: a bound on the work stops a call inside a line, and
// the search goes on from there, in a Unicode list and among double-byte
// characters whose second byte is the word.
TEST(WordSearch, AnyBoundOnTheWorkGivesTheSameResult) {
  const std::u16string filler(100000, u'q');
  const std::u16string unicode = u"x=" + filler + u"Sig MAIL\n" + filler + u"sig=mail\nsig=" + filler + u"\nmail" +
                                 filler + u"=" + filler + u"SIG";
  std::string codePage;
  for (int i = 0; i < 50000; ++i) codePage += "\x95\x5C";
  codePage = "a=" + codePage + "\\\n" + codePage + "=\\\n\\=" + codePage + "\nb" + codePage + "=" + codePage;
  const struct {
    SnippetList list;
    std::u16string field;
  } cases[] = {{UnicodeList(unicode), u"mail sig"}, {ShiftJisList(codePage), u"\\"}};
  for (const auto &each : cases) {
    const Found whole = Search(each.list, each.field);
    EXPECT_EQ(whole.names.size() + whole.texts.size(), 3u);
    for (const std::size_t units : {std::size_t{3}, std::size_t{1000}, WordSearch::kUnitsPerStep}) {
      SCOPED_TRACE(units);
      EXPECT_EQ(Search(each.list, each.field, WordSearch::kDefaultCap, 4096, units), whole);
      EXPECT_EQ(Search(each.list, each.field, 1, 1, units), Search(each.list, each.field, 1));
    }
  }
}

TEST(WordSearch, StopsInsideALineOnceTheWorkIsDone) {
  const SnippetList list = UnicodeList(u"x=" + std::u16string(10000, u'q') + u"\nx=abc");
  WordSearch search(list, u"abc");
  int calls = 1;
  while (!search.Advance(4096, 1000)) ++calls;
  EXPECT_GE(calls, 10);
  EXPECT_EQ(FoundIn(search), (Found{{}, {1}, 0}));

  WordSearch least(list, u"abc");
  EXPECT_FALSE(least.Advance(1, 0)) << "no work at all still makes progress";
  EXPECT_FALSE(least.Advance(0, WordSearch::kUnitsPerStep)) << "nor does no line";
  EXPECT_EQ(least.Scanned(), 0u);
}

}  // namespace
