// Where the system code page is UTF-8 (65001), no byte is a lead byte of a double-byte
// character, and every byte of a multi-byte UTF-8 character is 0x80 and above, so none
// is ever taken for "\", ":", ".", "=" or a blank. Paths and ASCII lists take the
// code-page way as before; a list with other characters is UTF-8 and takes the
// Unicode way. (Wine keeps its code page from the locale, so this is checked here,
// with the lead-byte test that such a system gives.)
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "app/command_line.h"
#include "app/paths.h"
#include "common/case_fold.h"
#include "files/snippet_list.h"

namespace {

bool NoLeadBytes(unsigned char) { return false; }

// The system's lower case under code page 65001 for the case fold's calls: a byte of
// 0x80 and above on its own is no character there and comes back as U+FFFD.
std::string Utf8SystemLowerCase(std::string_view text) {
  std::string lower;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      lower += "\xEF\xBF\xBD";
    } else {
      lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return lower;
}

}  // namespace

TEST(Utf8CodePage, PathsAreCutAtTheirOwnDelimitersOnly) {
  // ツ is E3 83 84, 表 E8 A1 A8, ソ E3 82 BD: no byte of them is "\", ":" or ".".
  const std::string program = "D:\\ツール\\表ソ.v2\\Tavrin.exe";
  EXPECT_EQ(tavrin::ProgramDirectory(program, NoLeadBytes), "D:\\ツール\\表ソ.v2\\");
  EXPECT_EQ(tavrin::SettingsPathFor(program, NoLeadBytes), "D:\\ツール\\表ソ.v2\\Tavrin.ini");
  EXPECT_EQ(tavrin::ListFilePathFor(program, "メール", NoLeadBytes), "D:\\ツール\\表ソ.v2\\メール.dat");
  EXPECT_EQ(tavrin::ProgramBaseName("C:\\表\\ソース.exe", NoLeadBytes), "ソース");
  EXPECT_EQ(tavrin::FirstArgument("\"D:\\ツール\\Tavrin.exe\" \"メール 2\" x", NoLeadBytes), "メール 2");
}

TEST(Utf8CodePage, AnAsciiListKeepsTheCodePageWayAndOthersAreUtf8) {
  const auto system = tavrin::testing::AsciiListSystem(NoLeadBytes);
  const tavrin::SnippetList ascii = tavrin::ReadSnippetList("sig=Best regards\r\nSIG=other\r\n", system);
  ASSERT_TRUE(tavrin::testing::KindOf<char>(ascii));
  EXPECT_EQ(tavrin::testing::NameViews(*tavrin::testing::KindOf<char>(ascii)),
            (std::vector<std::string_view>{"sig", "SIG"}));
  EXPECT_EQ(std::get<std::string>(ascii.TextAt(ascii.LineNamed(u"SIG")).Value), "Best regards");

  const tavrin::SnippetList japanese = tavrin::ReadSnippetList("よろ=よろしく\r\n", system);
  ASSERT_TRUE(tavrin::testing::KindOf<char16_t>(japanese));
  EXPECT_EQ(tavrin::testing::NameViews(*tavrin::testing::KindOf<char16_t>(japanese)),
            (std::vector<std::u16string_view>{u"よろ"}));
}

// The code-page fold made there folds ASCII letters and leaves every other byte alone.
TEST(Utf8CodePage, TheCodePageFoldFoldsAsciiOnly) {
  const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(NoLeadBytes, Utf8SystemLowerCase);
  EXPECT_EQ(fold.Folded("SIG=\xC3\x89t\xC3\xA9"), "sig=\xC3\x89t\xC3\xA9");
  EXPECT_TRUE(fold.StartsWithFolded("Sig", fold.Folded("SI")));
}
