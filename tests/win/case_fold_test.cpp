// The completion compares names through a table folded once from the system's own
// lower-case mapping. Over a corpus of names and typed prefixes it must decide as
// CompareStringA with NORM_IGNORECASE decides on the same characters.
#include "common/case_fold.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../support/locale_compare_win32.h"
#include "common/text_convert_win32.h"

namespace {

std::string Ansi(std::string_view utf8) { return tavrin::WideToAnsi(tavrin::Utf8ToWide(utf8)); }

std::wstring Mapped16(const std::wstring& wide, DWORD flags) {
  std::wstring mapped(wide.size(), L'\0');
  LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.data(), static_cast<int>(wide.size()), mapped.data(),
               static_cast<int>(mapped.size()));
  return mapped;
}

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const char b : bytes) {
    char two[4];
    std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(b));
    hex += two;
  }
  return hex;
}

std::string Mapped(const std::string& ansi, DWORD flags) {
  std::wstring wide = tavrin::AnsiToWide(ansi);
  std::wstring mapped(wide.size(), L'\0');
  LCMapStringW(LOCALE_USER_DEFAULT, flags, wide.data(), static_cast<int>(wide.size()), mapped.data(),
               static_cast<int>(mapped.size()));
  return tavrin::WideToAnsi(mapped);
}

std::vector<std::string> Corpus() {
  const char* const utf8[] = {
      "Sig",      "sample",     "SIG",      "mail2",    "Mail-To", "a=b",  "[dir]",  // ASCII
      "ＡＢＣ",   "ａｂｃ",     "Ａｂｃｄ", "ｍａｉｌ",                              // full-width letters
      "ΑΒΓ",      "αβγ",        "Ωμέγα",    "АБВ",      "абв",     "Ёлка", "ёлка",   // Greek, Cyrillic
      "よろしく", "ようこそ",   "ヨロシク", "ソース",   "ソート",                    // hiragana, katakana
      "ｱﾄﾞﾚｽ",    "ｻｲﾝ",        "ｿｰｽ",                                               // half-width katakana
      "＝",       "・",         "【件名】", "①②",       "Ⅰ",       "ⅰ",    "Ⅻ",     "￢", "∵", "〒", "※",  // symbols
      "表示",     "能力",       "十分",     "予定",     "申請",    "構文", "ソ表",  // trail byte 0x5C
      "Sigｓ",    "mailメール", "ＴＥＬ03",                                         // mixtures
  };
  std::vector<std::string> names;
  for (const char* name : utf8) names.push_back(Ansi(name));
  // One character under two codes (NEC and IBM rows): small and capital Roman one.
  names.insert(names.end(), {"\xEE\xEF", "\xFA\x40", "\x87\x54", "\xFA\x4A"});
  return names;
}

// Every prefix of every name, as typed and in upper and lower case.
std::set<std::string> TypedPrefixes(const std::vector<std::string>& names) {
  std::set<std::string> prefixes;
  for (const std::string& name : names) {
    for (std::size_t pos = 0; pos < name.size();) {
      pos += tavrin::CharLengthAt(name, pos, tavrin::IsAnsiLeadByte);
      const std::string prefix = name.substr(0, pos);
      prefixes.insert({prefix, Mapped(prefix, LCMAP_UPPERCASE), Mapped(prefix, LCMAP_LOWERCASE)});
    }
  }
  return prefixes;
}

// The comparison the completion made before it had a table: the name's first
// characters, as many as the prefix has, through CompareStringA.
bool LocaleStartsWith(std::string_view name, std::string_view prefix) {
  const std::size_t chars = tavrin::CharCount(prefix, tavrin::IsAnsiLeadByte);
  if (tavrin::CharCount(name, tavrin::IsAnsiLeadByte) < chars) return false;
  const std::size_t head = tavrin::ByteOffsetOfChar(name, chars, tavrin::IsAnsiLeadByte);
  return tavrin::testing::AnsiEqualsIgnoreCase(name.substr(0, head), prefix);
}

}  // namespace

TEST(CaseFold, DecidesAsTheLocaleComparisonOverACorpus) {
  const tavrin::CaseFold fold = tavrin::AnsiCaseFold();
  const std::vector<std::string> names = Corpus();
  const std::set<std::string> prefixes = TypedPrefixes(names);
  int pairs = 0;
  for (const std::string& name : names) {
    for (const std::string& prefix : prefixes) {
      ++pairs;
      EXPECT_EQ(fold.StartsWithFolded(name, fold.Folded(prefix)), LocaleStartsWith(name, prefix))
          << "name '" << tavrin::AnsiToUtf8(name) << "', typed '" << tavrin::AnsiToUtf8(prefix) << "'";
    }
  }
  EXPECT_GT(pairs, 5000);
}

TEST(CaseFold, FoldsLettersOfEveryScriptThatHasCase) {
  const tavrin::CaseFold fold = tavrin::AnsiCaseFold();
  struct Row {
    const char* behaviour;
    std::string a;
    std::string b;
    bool alike;
  };
  const Row rows[] = {
      {"ASCII", "SIG", "sig", true},
      {"full-width Latin", Ansi("ＳＩＧ"), Ansi("ｓｉｇ"), true},
      {"Greek", Ansi("ΩΜΕΓΑ"), Ansi("ωμεγα"), true},
      {"Cyrillic, Ё included", Ansi("ЁЛКА"), Ansi("ёлка"), true},
      {"Roman numerals under both codes", "\x87\x54", "\xEE\xEF", true},
      {"full-width and ASCII differ", Ansi("ａ"), "a", false},
      {"hiragana and katakana differ", Ansi("よ"), Ansi("ヨ"), false},
      {"half-width and full-width katakana differ", Ansi("ｿ"), Ansi("ソ"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(fold.Folded(row.a) == fold.Folded(row.b), row.alike);
  }
}

namespace {

// Every character of the code page: each single byte but NUL, and each lead byte
// with each trail byte that the system converts as one defined character.
std::vector<std::string> EveryCharacter() {
  std::vector<std::string> characters;
  for (int b = 1; b < 256; ++b) {
    if (!tavrin::IsAnsiLeadByte(static_cast<unsigned char>(b))) characters.emplace_back(1, static_cast<char>(b));
  }
  for (int lead = 1; lead < 256; ++lead) {
    if (!tavrin::IsAnsiLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 1; trail < 256; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      wchar_t unit[2] = {};
      if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pair, 2, unit, 2) == 1) characters.emplace_back(pair, 2);
    }
  }
  return characters;
}

// Its upper and lower case, and its other code where the character has two, each
// where the code page holds it exactly.
std::vector<std::string> CasePartners(const std::string& character) {
  const std::wstring wide = tavrin::AnsiToWide(character);
  std::vector<std::string> partners;
  for (const std::wstring& other : {Mapped16(wide, LCMAP_UPPERCASE), Mapped16(wide, LCMAP_LOWERCASE), wide}) {
    const std::optional<std::string> bytes = tavrin::Utf16ToAnsiExactly(tavrin::AsUtf16(other));
    if (bytes && !bytes->empty() && *bytes != character) partners.push_back(*bytes);
  }
  return partners;
}

}  // namespace

// The fold decides which names are the same for the completion, the tip and Enter
// alike. Over every character of the code page and its case partners it finds two
// the same exactly where the locale's comparison (CompareStringA, NORM_IGNORECASE)
// does.
TEST(CaseFold, AgreesWithTheLocaleOnEveryCharacterAndItsCasePartners) {
  const tavrin::CaseFold fold = tavrin::AnsiCaseFold();
  const std::vector<std::string> characters = EveryCharacter();
  int pairs = 0;
  std::vector<std::string> disagreements;
  for (const std::string& character : characters) {
    for (const std::string& partner : CasePartners(character)) {
      ++pairs;
      const bool folded = fold.Folded(character) == fold.Folded(partner);
      if (folded != tavrin::testing::AnsiEqualsIgnoreCase(character, partner)) {
        disagreements.push_back(Hex(character) + " " + Hex(partner) + (folded ? " fold only" : " locale only"));
      }
    }
  }
  std::printf("%zu characters, %d pairs with a case partner\n", characters.size(), pairs);
  EXPECT_GT(characters.size(), 7000u);
  EXPECT_GT(pairs, 300);
  for (std::size_t i = 0; i < disagreements.size() && i < 30; ++i) ADD_FAILURE() << disagreements[i];
  EXPECT_EQ(disagreements.size(), 0u);
}
