// The memory of use against a loaded list: the key of an inserted line, and the lines
// the kept keys score, for both kinds of list.
#include "usage/usage_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "../support/test_list_system.h"
#include "../support/utf16_bytes.h"

using namespace std::literals;
using tavrin::SnippetList;
using tavrin::UsageKey;
using tavrin::UsageMemory;
using tavrin::UsageScores;

namespace tavrin {
void PrintTo(const UsageKey& key, std::ostream* out) { *out << '"' << key.Name << "\" #" << key.Occurrence; }
}  // namespace tavrin

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

// Bytes 0x80 and above stand for themselves as U+0080-U+00FF, but 0xFF has no
// UTF-16 form and U+00FF no code-page form: a name that holds it is not kept.
std::u16string TestToUtf16(std::string_view bytes) {
  std::u16string units = tavrin::testing::BytesAsUnits(bytes);
  for (char16_t& unit : units) unit = unit == 0xFF ? u'?' : unit;
  return units;
}
std::optional<std::string> TestToCodePage(std::u16string_view text) {
  if (text.find(u'\u00FF') != text.npos) return std::nullopt;
  return tavrin::testing::UnitsAsBytes(text);
}

// ASCII letters to lower case, walking by characters: a trail byte is never folded.
std::string ShiftJisLowerCase(std::string_view text) {
  std::string lower(text);
  for (std::size_t pos = 0; pos < lower.size(); pos += tavrin::CharLengthAt(lower, pos, tavrin::IsShiftJisLeadByte)) {
    if (lower[pos] >= 'A' && lower[pos] <= 'Z') lower[pos] = static_cast<char>(lower[pos] + 0x20);
  }
  return lower;
}

SnippetList ShiftJisList(std::string_view bytes) {
  tavrin::ListSystem system;
  system.isLead = tavrin::IsShiftJisLeadByte;
  system.codePageFold = [] {
    return std::make_shared<const tavrin::CaseFold>(
        tavrin::CaseFold::FromTextFold(tavrin::IsShiftJisLeadByte, ShiftJisLowerCase));
  };
  system.conversion = {TestToCodePage, TestToUtf16};
  SnippetList list = tavrin::ReadSnippetList(bytes, std::make_shared<const tavrin::ListSystem>(std::move(system)));
  EXPECT_EQ(list.Encoding(), tavrin::ListEncoding::CodePage);
  return list;
}

UsageMemory MemoryOf(std::initializer_list<UsageKey> keys) {
  UsageMemory memory;
  for (const UsageKey& key : keys) memory.Note(key, kNow);
  return memory;
}

// "line:score line:score", by line.
std::string Rendered(const UsageScores& scores) {
  std::map<std::uint32_t, double> byLine(scores.begin(), scores.end());
  std::string text;
  for (const auto& [line, score] : byLine)
    text += (text.empty() ? "" : " ") + std::to_string(line) + ":" + std::to_string(static_cast<int>(score));
  return text;
}

// Every line's key names that line and no other: the key goes in, the score comes out there.
void ExpectEveryKeyNamesItsLine(const SnippetList& list) {
  for (std::uint32_t line = 0; line < list.Count(); ++line) {
    SCOPED_TRACE(line);
    const std::optional<UsageKey> key = tavrin::UsageKeyOf(list, line);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(Rendered(tavrin::UsageScoresOf(MemoryOf({*key}), list, kNow)), std::to_string(line) + ":4");
  }
}

}  // namespace

// Repeated names, names equal by letter case, a line without "=" (an empty name) and
// names beyond the Basic Multilingual Plane, in a Unicode list.
TEST(UsageLines, AUnicodeLinesKeyCountsTheEarlierLinesOfTheSameName) {
  const SnippetList list = tavrin::testing::TestUnicodeList(
      u"sig=a\r\nmail=b\r\nSIG=c\r\nno equals\r\nsiG=d\r\n=e\r\n𐐀𠮷=f\r\n𐐨𠮷=g\r\nＳig=h\r\n");
  struct Row {
    std::uint32_t line;
    std::string name;
    std::uint32_t occurrence;
  };
  const Row rows[] = {
      {0, "sig", 0}, {1, "mail", 0}, {2, "SIG", 1}, {3, "", 0},     {4, "siG", 2},
      {5, "", 1},    {6, "𐐀𠮷", 0},  {7, "𐐨𠮷", 1}, {8, "Ｓig", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(tavrin::UsageKeyOf(list, row.line), (UsageKey{row.name, row.occurrence}));
  }
  EXPECT_FALSE(tavrin::UsageKeyOf(list, 9).has_value()) << "no such line";
  ExpectEveryKeyNamesItsLine(list);
}

// A code-page list: a name of double-byte characters, whose trail bytes are ASCII
// letters that must not fold on their own (0x83 0x41 and 0x83 0x61 are two characters).
TEST(UsageLines, ACodePageLinesKeyIsItsNameInUtf8) {
  const SnippetList list = ShiftJisList("\x83\x41=a\r\n\x83\x61=b\r\nSig=c\r\n\x83\x41=d\r\nsig=e\r\n");
  EXPECT_EQ(tavrin::UsageKeyOf(list, 0), (UsageKey{"\u0083A", 0}));
  EXPECT_EQ(tavrin::UsageKeyOf(list, 1), (UsageKey{"\u0083a", 0}));
  EXPECT_EQ(tavrin::UsageKeyOf(list, 3), (UsageKey{"\u0083A", 1}));
  EXPECT_EQ(tavrin::UsageKeyOf(list, 4), (UsageKey{"sig", 1}));
  ExpectEveryKeyNamesItsLine(list);
}

TEST(UsageLines, ANameThatDoesNotConvertExactlyIsNotKept) {
  const SnippetList codePage = ShiftJisList("ok=a\r\n\xFF=b\r\n\x83\x41\xFF=c\r\n");
  EXPECT_TRUE(tavrin::UsageKeyOf(codePage, 0).has_value());
  EXPECT_FALSE(tavrin::UsageKeyOf(codePage, 1).has_value());
  EXPECT_FALSE(tavrin::UsageKeyOf(codePage, 2).has_value());

  const SnippetList unicode = tavrin::testing::TestUnicodeList(
      u"\xD800x=lone surrogate\r\n"s + std::u16string(UsageMemory::kMaxNameBytes + 1, u'n') + u"=long\r\n");
  EXPECT_FALSE(tavrin::UsageKeyOf(unicode, 0).has_value());
  EXPECT_FALSE(tavrin::UsageKeyOf(unicode, 1).has_value());
}

// Kept names find their lines as the list compares names; an entry of a name or an
// occurrence that the list lacks, or of a character the code page lacks, scores nothing.
TEST(UsageLines, EachKeptKeyScoresTheLineItNames) {
  const SnippetList unicode = tavrin::testing::TestUnicodeList(u"sig=a\r\nmail=b\r\nsig=c\r\nＭail=d\r\n");
  const SnippetList codePage = ShiftJisList("sig=a\r\nmail=b\r\nsig=c\r\n\x83\x41=d\r\n");
  struct Row {
    const char* behaviour;
    UsageMemory memory;
    std::string unicode;
    std::string codePage;
  };
  UsageMemory aged;
  aged.Note({"sig", 1}, kNow - 2 * 24 * 3600);  // x1/2
  aged.Note({"sig", 1}, kNow - 2 * 24 * 3600);
  aged.Note({"mail", 0}, kNow - 2 * 3600);  // x2
  const Row rows[] = {
      {"nothing kept", UsageMemory(), "", ""},
      {"another letter case", MemoryOf({{"SIG", 0}}), "0:4", "0:4"},
      {"the second of a name", MemoryOf({{"Sig", 1}}), "2:4", "2:4"},
      {"an occurrence the list lacks", MemoryOf({{"sig", 2}}), "", ""},
      {"a name the list lacks", MemoryOf({{"none", 0}}), "", ""},
      {"full width in Unicode", MemoryOf({{"ｍail", 0}}), "3:4", ""},
      {"a character beyond the code page", MemoryOf({{"sig𠮷", 0}, {"mail", 0}}), "1:4", "1:4"},
      {"two keys of one line add up", MemoryOf({{"sig", 0}, {"SIG", 0}, {"sIg", 0}}), "0:12", "0:12"},
      {"counts by age", aged, "1:2 2:1", "1:2 2:1"},
      {"a code-page name", MemoryOf({{"\u0083a", 0}, {"\u0083A", 0}}), "", "3:4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(Rendered(tavrin::UsageScoresOf(row.memory, unicode, kNow)), row.unicode);
    EXPECT_EQ(Rendered(tavrin::UsageScoresOf(row.memory, codePage, kNow)), row.codePage);
  }
}

TEST(UsageLines, AnEmptyListScoresNothing) {
  EXPECT_TRUE(tavrin::UsageScoresOf(MemoryOf({{"sig", 0}}), SnippetList(), kNow).empty());
  EXPECT_FALSE(tavrin::UsageKeyOf(SnippetList(), 0).has_value());
}
