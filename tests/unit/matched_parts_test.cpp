// The parts of a found row that its words match: every place, through the list's
// fold, on whole characters only, touching parts joined.
#include "ui/finding/matched_parts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../support/test_list_system.h"

namespace tavrin {
// Lets gtest print a ShownPart as {start, length} in failure messages; it sits in namespace tavrin
// so argument-dependent lookup finds it.
void PrintTo(const ShownPart& part, std::ostream* out) { *out << '{' << part.Start << ", " << part.Length << '}'; }
}  // namespace tavrin

namespace {

using Parts = std::vector<tavrin::ShownPart>;
using tavrin::testing::BytesAsUnits;

// A code-page list whose system uses the Shift-JIS lead-byte test and the test helpers for
// converting between units and bytes, so matching has to step over whole double-byte characters.
tavrin::SnippetList ShiftJisList(std::string_view bytes) {
  tavrin::ListSystem system = *tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte);
  system.conversion = {tavrin::testing::UnitsAsBytes, BytesAsUnits};
  return tavrin::ReadSnippetList(bytes, std::make_shared<const tavrin::ListSystem>(std::move(system)));
}

TEST(MatchedParts, EveryPlaceOfEveryWordOnWholeCharacters) {
  const struct {
    const char* name;
    std::u16string field;
    std::u16string shown;
    Parts parts;
  } rows[] = {
      {"each place, case ignored", u"port", u"a Port-report", {{2, 4}, {9, 4}}},
      {"overlapping words joined", u"ab bc", u"xabcx", {{1, 3}}},
      {"touching words joined", u"ab cd", u"abcd", {{0, 4}}},
      {"a word typed twice", u"ab ab", u"ab", {{0, 2}}},
      {"no word, no part", u"  ", u"abc", {}},
      {"a pair folds whole", u"\U00010428", u"x\U00010400", {{1, 2}}},
      {"never half a pair", u"\xDC00", u"\U00010400", {}},
  };
  const tavrin::SnippetList list = tavrin::testing::TestUnicodeList(u"a=b");
  for (const auto& row : rows) {
    // Parts are a start and a length in UTF-16 units of the shown text: in "a Port-report", "port"
    // gives {2, 4} and {9, 4}, the second inside "report".
    EXPECT_EQ(tavrin::MatchMarker(list, row.field).PartsOf(row.shown), row.parts) << row.name;
  }
}

TEST(MatchedParts, CodePageListsMatchWholeDoubleByteCharacters) {
  const tavrin::SnippetList list = ShiftJisList("a=b");
  // 表 is 95 5C: its trail byte is no backslash.
  EXPECT_EQ(tavrin::MatchMarker(list, u"\\").PartsOf(BytesAsUnits("\x95\x5C\\")), (Parts{{2, 1}}));
  EXPECT_EQ(tavrin::MatchMarker(list, u"NOTE").PartsOf(u"a note"), (Parts{{2, 4}}));
  EXPECT_EQ(tavrin::MatchMarker(list, u"\u8868").PartsOf(u"\u8868"), Parts{}) << "a word the code page lacks";
}

TEST(MatchedParts, OnlyTheWordsTheSearchTakesAndTheStartOfALongText) {
  const tavrin::SnippetList list = tavrin::testing::TestUnicodeList(u"a=b");
  std::u16string field;
  for (char16_t c = u'a'; c <= u'z'; ++c) field += std::u16string(1, c) + u"1 ";
  for (char16_t c = u'a'; c <= u'z'; ++c) field += std::u16string(1, c) + u"2 ";
  // The field holds 52 words and f2 is the 32nd; it still matches while g2 does not, so only the
  // first 32 words count.
  EXPECT_EQ(tavrin::MatchMarker(list, field).PartsOf(u"f2 g2"), (Parts{{0, 2}})) << "g2 is the 33rd word";
  const std::u16string longText = std::u16string(tavrin::MatchMarker::kLookedAt, u'.') + u"ab";
  // Only the first kLookedAt units of the shown text are examined, so a match placed just past
  // them yields no part.
  EXPECT_EQ(tavrin::MatchMarker(list, u"ab").PartsOf(longText), Parts{});
}

}  // namespace
