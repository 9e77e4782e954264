// Which line the field's text names: the one lookup behind Enter and the preview tip,
// for a list in the code page and one in Unicode alike.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "../support/test_list_system.h"
#include "../support/utf16_bytes.h"
#include "files/snippet_list.h"

namespace {

bool IsAscii(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit >= 0x80) return false;
  }
  return true;
}

// What Enter inserts, in UTF-16 whatever the list's kind.
std::u16string Inserted(const tavrin::SnippetList& list, std::u16string_view field) {
  const tavrin::SnippetText text = list.TextAt(list.LineNamed(field));
  if (const auto* unicode = std::get_if<std::u16string>(&text.Value)) return *unicode;
  const std::string& bytes = std::get<std::string>(text.Value);
  return std::u16string(bytes.begin(), bytes.end());
}

}  // namespace

// Names are the same when they differ in letter case alone; no wider equivalence of
// the locale makes two names one (ß and ss, æ and ae, a soft hyphen or a byte-order
// mark and nothing, a decomposed and a precomposed é).
TEST(LookUp, FindsTheFirstLineWhoseNameIsTheTextInAnyLetterCase) {
  struct Row {
    const char* behaviour;
    std::u16string_view list;
    std::u16string_view field;
    std::u16string_view text;
  };
  const Row rows[] = {
      {"the first of repeated names", u"sig=A\nSIG=B\nsig=C", u"sig", u"A"},
      {"another letter case, the last letter too", u"SiG=A", u"sIg", u"A"},
      {"a line without = is never found", u"sig\nsig=B", u"sig", u"B"},
      {"an empty text", u"mail=\nmail=x", u"mail", u""},
      {"the empty name", u"note\n\n=x", u"", u"x"},
      {"no empty name without a line starting with =", u"note\n\n", u"", u""},
      {"a field holding = names nothing", u"a=b=c\na==c", u"a=", u""},
      {"further = belong to the text", u"a=b=c", u"A", u"b=c"},
      {"blanks are part of the name", u"sig =x\nsig=y", u"sig", u"y"},
      {"a name typed in part names nothing", u"signature=x", u"sig", u""},
      {"straße is not strasse", u"strasse=OLD\nstraße=NEW", u"straße", u"NEW"},
      {"strasse is not straße", u"straße=ONLY", u"strasse", u""},
      {"æ is not ae", u"ae=OLD\næ=NEW", u"æ", u"NEW"},
      {"a soft hyphen is a character", u"\u00ADsig=OLD\nsig=NEW", u"sig", u"NEW"},
      {"so is a byte-order mark inside the text", u"x=1\n\uFEFFsig=OLD\nsig=NEW", u"sig", u"NEW"},
      {"a decomposed é is not a precomposed one", u"cafe\u0301=OLD\ncafé=NEW", u"café", u"NEW"},
      {"a surrogate pair is one character", u"😀=a\n\xD83D=b", u"😀", u"a"},
      {"half of a pair names nothing", u"😀=a", u"\xD83D", u""},
  };
  const auto system = tavrin::testing::AsciiListSystem();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const tavrin::SnippetList unicode = tavrin::ReadSnippetList(tavrin::testing::Utf16Bytes(row.list, false), system);
    EXPECT_EQ(Inserted(unicode, row.field), row.text) << "in UTF-16";
    if (IsAscii(row.list)) {
      const tavrin::SnippetList codePage =
          tavrin::ReadSnippetList(std::string(row.list.begin(), row.list.end()), system);
      ASSERT_TRUE(tavrin::testing::KindOf<char>(codePage));
      EXPECT_EQ(Inserted(codePage, row.field), row.text) << "in the code page";
    }
  }
}

// Only the lines before the bound are looked at: the tip asks whether a line before
// the current entry has its name.
TEST(LookUp, LooksNoFurtherThanItIsAsked) {
  const tavrin::SnippetList list = tavrin::ReadSnippetList("a=1\nb=2\nB=3\n", tavrin::testing::AsciiListSystem());
  EXPECT_EQ(list.LineNamed(u"B"), 1);
  EXPECT_EQ(list.LineNamed(u"B", 1), -1);
  EXPECT_EQ(list.LineNamed(u"B", 2), 1);
  EXPECT_EQ(list.LineNamed(u"B", 0), -1);
}
