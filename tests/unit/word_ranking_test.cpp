// The order of what the word search finds: the tier by where the words begin (after
// separators, at camelCase capitals, at kana and kanji), whole characters only; then
// the usage score inside a tier and never across one; the best kept at the cap,
// however the search is sliced.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "ui/finding/word_search.h"

namespace {

using tavrin::LineScores;
using tavrin::SnippetList;
using tavrin::WordSearch;
using Tier = WordSearch::Tier;

// Short names for the four tiers, listed from best to worst; the tests expect held rows in this
// order of tier.
constexpr Tier kStartsInName = Tier::WordStartsInName;
constexpr Tier kInName = Tier::InName;
constexpr Tier kStarts = Tier::WordStarts;
constexpr Tier kAnywhere = Tier::Anywhere;

// One held row: the line's index in the list and the tier it was ranked in. The defaulted == lets
// EXPECT_EQ compare whole Rows vectors.
struct Row {
  std::uint32_t line;
  Tier tier;
  bool operator==(const Row &) const = default;
};
using Rows = std::vector<Row>;

// googletest finds this PrintTo through argument-dependent lookup to print failures as
// "line:tier", counting tiers from 1 for the best.
void PrintTo(const Row &row, std::ostream *out) { *out << row.line << ":" << static_cast<int>(row.tier) + 1; }

// beyond counts the matching lines that were not held because of the cap.
struct Result {
  Rows rows;
  std::size_t beyond = 0;
  bool operator==(const Result &) const = default;
};

void PrintTo(const Result &result, std::ostream *out) {
  *out << "{";
  for (const Row &row : result.rows) *out << ' ' << row.line << ':' << static_cast<int>(row.tier) + 1;
  *out << " } beyond " << result.beyond;
}

// With the defaults, a single Advance call scans every line with no bound on the units.
struct Slicing {
  std::size_t lines = tavrin::kEveryLine;
  std::size_t units = WordSearch::kNoUnitBound;
};

// `keep`: the line kept from the cap.
Result Search(const SnippetList &list, std::u16string_view field, const LineScores *scores = nullptr,
              std::size_t cap = WordSearch::kDefaultCap, Slicing slicing = {},
              std::uint32_t keep = WordSearch::kNoLine) {
  WordSearch search(list, field, cap, scores);
  // Keep is always called, and with kNoLine by default no line is kept from the cap.
  search.Keep(keep);
  // Advance returns true once the search has finished, so the empty loop body repeats the call
  // until then.
  while (!search.Advance(slicing.lines, slicing.units)) {
  }
  Result result;
  for (std::size_t row = 0; row < search.Count(); ++row)
    result.rows.push_back({search.LineAt(row), search.TierAt(row)});
  result.beyond = search.Beyond();
  return result;
}

Rows Ranked(const SnippetList &list, std::u16string_view field) { return Search(list, field).rows; }

// A few characters of Shift-JIS, converted as the system would: ア (83 41, its second
// byte is "A"), Ｂ (82 61, its second byte is "a"), ｘ (82 98), 表 (95 5C) and the
// half-width ｱ (B1). Any other byte stands for the unit of its value.
std::u16string SomeShiftJisToUtf16(std::string_view bytes) {
  // Only these byte sequences convert to real characters; in the lists they are written as raw
  // bytes next to ASCII.
  if (bytes == "\x83\x41") return u"ア";
  if (bytes == "\x82\x61") return u"Ｂ";
  if (bytes == "\x82\x98") return u"ｘ";
  if (bytes == "\x95\x5C") return u"表";
  if (bytes == "\xB1") return u"ｱ";
  return tavrin::testing::BytesAsUnits(bytes);
}

// Each byte of the field typed as the unit of its value.
SnippetList ShiftJisList(std::string_view bytes) {
  // Copies the shared ASCII system so that its conversion can be replaced without changing the
  // original. The field's units become bytes one for one, and the list's bytes go through
  // SomeShiftJisToUtf16.
  tavrin::ListSystem system = *tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte);
  system.conversion = {tavrin::testing::UnitsAsBytes, SomeShiftJisToUtf16};
  return tavrin::ReadSnippetList(bytes, std::make_shared<const tavrin::ListSystem>(std::move(system)));
}

struct TierRow {
  const char *behaviour;
  std::u16string_view list;
  std::u16string_view field;
  Rows rows;
};

// Lists of ASCII alone: searched as a Unicode list and as a code-page list.
TEST(WordRanking, TiersByWhereTheWordsBegin) {
  // Worked example for "inside a word": in mp3Port, P follows the digit 3, not a small letter, so
  // it stays InName, and XPORT's P follows a capital. In monthlyReport, R follows a small y, so it
  // begins a word whatever case is typed. The tier of a line with two words follows the worse one,
  // so sig=email is Anywhere.
  const TierRow rows[] = {
      {"after each kind of separator",
       u"a port=1\na-port=2\na_port=3\na.port=4\na/port=5\na(port=6\na\tport=7\nport=8",
       u"port",
       {{0, kStartsInName},
        {1, kStartsInName},
        {2, kStartsInName},
        {3, kStartsInName},
        {4, kStartsInName},
        {5, kStartsInName},
        {6, kStartsInName},
        {7, kStartsInName}}},
      {"inside a word, after a digit or a capital",
       u"support=1\n2port=2\nXPORT=3\nmp3Port=4",
       u"port",
       {{0, kInName}, {1, kInName}, {2, kInName}, {3, kInName}}},
      {"at a capital after a small letter, in either case typed",
       u"monthlyReport=1\nmonthlyreport=2",
       u"REPORT",
       {{0, kStartsInName}, {1, kInName}}},
      {"a later match in the name begins a word",
       u"support port=1\nsupport=port",
       u"port",
       {{0, kStartsInName}, {1, kInName}}},
      {"the text begins a word", u"x=port\nx=sport\n=port", u"port", {{0, kStarts}, {2, kStarts}, {1, kAnywhere}}},
      {"a word mid-word in the name but beginning one in the text",
       u"xport=yy port\nxport=yy sport",
       u"port yy",
       {{0, kStarts}, {1, kAnywhere}}},
      {"two words in different tiers",
       u"sig-mail=1\nsigmail=2\nsig=mail\nsig=email",
       u"sig mail",
       {{0, kStartsInName}, {1, kInName}, {2, kStarts}, {3, kAnywhere}}},
      {"a word that itself begins with a separator", u"a-x=1\na -x=2", u"-x", {{1, kStartsInName}, {0, kInName}}},
  };
  for (const TierRow &row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(Ranked(tavrin::testing::TestUnicodeList(row.list), row.field), row.rows) << "in UTF-16";
    // Every unit here is ASCII, so narrowing each unit to one byte gives the same list in the code
    // page.
    EXPECT_EQ(Ranked(ShiftJisList(std::string(row.list.begin(), row.list.end())), row.field), row.rows)
        << "in the code page";
  }
}

TEST(WordRanking, TiersWholeCharactersOfAUnicodeList) {
  // A script change counts as a word start, but a letter outside the Basic Multilingual Plane does
  // not: 𐐨port stays InName because p follows a small letter. A lone surrogate half counts as a
  // boundary.
  const TierRow rows[] = {
      {"a script change from kanji or kana",
       u"東京port=1\nかなport=2\nｶﾅport=3",
       u"port",
       {{0, kStartsInName}, {1, kStartsInName}, {2, kStartsInName}}},
      {"every kana and kanji begins a word", u"東京かなｶﾅ=1", u"京 な ﾅ", {{0, kStartsInName}}},
      {"a kanji after a letter", u"x東京=1", u"東", {{0, kStartsInName}}},
      {"half-width kana after a letter", u"xｶﾅ=1", u"ﾅ", {{0, kStartsInName}}},
      {"full-width camelCase",
       u"ｍｙＲｅｐｏｒｔ=1\nｘｒｅｐｏｒｔ=2",
       u"ｒｅｐｏｒｔ",
       {{0, kStartsInName}, {1, kInName}}},
      {"after a kanji beyond the plane and an emoji",
       u"𠮷port=1\n😀port=2",
       u"port",
       {{0, kStartsInName}, {1, kStartsInName}}},
      {"after a letter beyond the plane", u"𐐨port=1", u"port", {{0, kInName}}},
      {"a capital beyond the plane after a small one", u"x𐐨𐐀=1\nx𐐨=2", u"𐐀", {{0, kStartsInName}, {1, kInName}}},
      {"after a lone surrogate half", u"\xD83Dport=1", u"port", {{0, kStartsInName}}},
      {"after accented letters", u"caféPort=1\nCAFÉport=2", u"port", {{0, kStartsInName}, {1, kInName}}},
  };
  for (const TierRow &row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(Ranked(tavrin::testing::TestUnicodeList(row.list), row.field), row.rows);
  }
}

// The character before a match is taken whole: a second byte that looks like a
// letter is not one.
TEST(WordRanking, TiersWholeCharactersOfTheCodePage) {
  struct ByteRow {
    const char *behaviour;
    std::string_view list;
    std::u16string_view field;
    Rows rows;
  };
  // If the trail byte were read alone, 0x41 "A" before "port" would make the match mid-word, and
  // 0x61 "a" before "Port" would make P a capital after a small letter. Read whole, ア starts a new
  // script, and Ｂ is a capital before a capital.
  const ByteRow rows[] = {
      {"after katakana whose second byte is A", "\x83\x41port=1", u"port", {{0, kStartsInName}}},
      {"after a full-width capital whose second byte is a", "\x82\x61Port=1", u"port", {{0, kInName}}},
      {"a capital after a full-width small letter", "\x82\x98Port=1", u"port", {{0, kStartsInName}}},
      {"after a half-width katakana", "\xB1port=1", u"port", {{0, kStartsInName}}},
      {"a kanji after a letter", "x\x95\x5C=1", u"\x95\x5C", {{0, kStartsInName}}},
      {"in the text after a double-byte character",
       "x=\x83\x41port\ny=\x82\x61port",
       u"port",
       {{0, kStarts}, {1, kAnywhere}}},
  };
  for (const ByteRow &row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(Ranked(ShiftJisList(row.list), row.field), row.rows);
  }
}

TEST(WordRanking, OrdersByTierThenScoreThenLine) {
  // The lines rank in reverse of list order: c-port begins a word in its name, export holds port
  // mid-name, "the port" begins a word in the text, and "support" holds it only mid-word.
  const std::u16string_view text = u"d=we support you\nb=the port report\na-export=X\nc-port=Y";
  for (const SnippetList &list :
       {tavrin::testing::TestUnicodeList(text), ShiftJisList(std::string(text.begin(), text.end()))}) {
    EXPECT_EQ(Ranked(list, u"port"), (Rows{{3, kStartsInName}, {2, kInName}, {1, kStarts}, {0, kAnywhere}}));
    const LineScores scores = {{0, 100.0}, {1, 50.0}, {3, -1.0}};
    EXPECT_EQ(Search(list, u"port", &scores).rows,
              (Rows{{3, kStartsInName}, {2, kInName}, {1, kStarts}, {0, kAnywhere}}))
        << "a score never lifts an entry out of its tier";
  }

  const SnippetList same = tavrin::testing::TestUnicodeList(u"a=port\nb=port\nc=port\nd=port\ne=port");
  const LineScores scores = {{1, 2.5}, {3, 7.0}, {4, 2.5}, {0, std::numeric_limits<double>::quiet_NaN()}, {9, 99}};
  const Rows byScore{{3, kStarts}, {1, kStarts}, {4, kStarts}, {0, kStarts}, {2, kStarts}};
  EXPECT_EQ(Search(same, u"port", &scores).rows, byScore) << "higher first, equal scores in list order, no number as 0";
  EXPECT_EQ(Search(same, u"port", &scores, 5, {1, 2}).rows, byScore) << "the same order however it is sliced";
  EXPECT_EQ(Search(same, u"port", &scores, 2), (Result{{{3, kStarts}, {1, kStarts}}, 3}))
      << "a higher score found later pushes a lower one out";
}

// Lines 0-2 are of the worst tier, 3 of the second, 4-5 of the best, each group
// found after the worse; line 1 scores higher than 0 and 2.
TEST(WordRanking, KeepsTheBestAtTheCap) {
  const std::u16string_view text = u"a=xw\nb=xw\nc=xw\nxw=x\nw-a=x\nw-b=x";
  const LineScores scores = {{1, 1.0}};
  const Result best{{{4, kStartsInName}, {5, kStartsInName}, {3, kInName}}, 3};
  // Slicings: everything in one call, one line and one unit per call, two lines and three units,
  // and one whole line per call.
  const Slicing slicings[] = {{}, {1, 1}, {2, 3}, {1, WordSearch::kNoUnitBound}};
  for (const SnippetList &list :
       {tavrin::testing::TestUnicodeList(text), ShiftJisList(std::string(text.begin(), text.end()))}) {
    for (const Slicing &slicing : slicings) {
      SCOPED_TRACE(testing::Message() << "slices of " << slicing.lines << " lines, " << slicing.units << " units");
      EXPECT_EQ(Search(list, u"w", &scores, 3, slicing), best) << "found late, the better push the worse out";
      EXPECT_EQ(Search(list, u"w", &scores, 4, slicing),
                (Result{{{4, kStartsInName}, {5, kStartsInName}, {3, kInName}, {1, kAnywhere}}, 2}))
          << "the higher score stays among equals";
      EXPECT_EQ(Search(list, u"w", &scores, 2, slicing, 0), (Result{{{4, kStartsInName}, {0, kAnywhere}}, 4}))
          << "the kept line stays, the one before it goes";
      // A cap of 0 holds nothing, and all six matching lines are counted as beyond.
      EXPECT_EQ(Search(list, u"w", &scores, 0, slicing), (Result{{}, 6}));
    }
  }
}

TEST(WordRanking, FindsTheRowOfAHeldLine) {
  const SnippetList list = tavrin::testing::TestUnicodeList(u"a=xw\nw=1\nb=2\nw-c=3");
  WordSearch search(list, u"w");
  search.Advance(tavrin::kEveryLine);
  EXPECT_EQ(search.RowOf(1), 0u);
  EXPECT_EQ(search.RowOf(3), 1u);
  EXPECT_EQ(search.RowOf(0), 2u);
  // A line that did not match has no row.
  EXPECT_EQ(search.RowOf(2), std::nullopt);
  // Row 3 is past Count, so LineAt gives kNoLine and TierAt gives the worst tier.
  EXPECT_EQ(search.LineAt(3), WordSearch::kNoLine);
  EXPECT_EQ(search.TierAt(3), kAnywhere);
}

TEST(WordRanking, TellsWhereAWordBeginsInUtf16) {
  const std::u16string_view text = u"aB-c東x😀y";
  //                                 0123 4 5 67 8
  const bool begins[] = {true, true, false, true, true, true, false, false, true, false};
  for (std::size_t pos = 0; pos < std::size(begins); ++pos) {
    EXPECT_EQ(tavrin::BeginsWord(text, pos), begins[pos]) << "at " << pos;
  }
}

}  // namespace
