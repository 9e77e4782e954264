// The completion of a Unicode list compares names through a table folded once from
// the system's own lower-case mapping. Over a corpus of names and typed prefixes it
// must decide as CompareStringW with NORM_IGNORECASE decides on the same characters.
// Not in the corpus: final sigma and the capital sharp s, which Wine's comparison
// takes for sigma and the sharp s although its mapping gives them no other case;
// there the completion is stricter than the lookup.
#include "common/utf16_case_fold.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_convert_win32.h"
#include "common/text_walk.h"

namespace {

std::u16string Utf16(std::string_view utf8) {
  const std::wstring wide = tavrin::Utf8ToWide(utf8);
  return std::u16string(tavrin::AsUtf16(wide));
}

std::string Utf8(std::u16string_view text) {
  const std::wstring_view wide = tavrin::AsWide(text);
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::u16string Mapped(std::u16string_view text, DWORD flags) {
  std::u16string mapped(text.size(), u'\0');
  LCMapStringW(LOCALE_USER_DEFAULT, flags, tavrin::AsWide(text).data(), static_cast<int>(text.size()),
               reinterpret_cast<wchar_t*>(mapped.data()), static_cast<int>(mapped.size()));
  return mapped;
}

std::vector<std::u16string> Corpus() {
  const char* const utf8[] = {
      "Sig",      "sample",     "SIG",      "mail2",    "Mail-To", "a=b", "[dir]",  // ASCII
      "École",    "élan",       "Ça va",    "Ñandú",    "Öl",      "Åsa", "Łódź",   // accented Latin
      "ΑΒΓ",      "αβγ",        "Ωμέγα",    "ΣΟΦΙΑ",                                // Greek
      "АБВ",      "абв",        "Ёлка",     "ёлка",     "Їжак",                     // Cyrillic
      "ＡＢＣ",   "ａｂｃ",     "Ａｂｃｄ", "ｍａｉｌ",                             // full-width letters
      "よろしく", "ようこそ",   "ヨロシク", "ソース",   "ｱﾄﾞﾚｽ",                    // kana
      "表示",     "能力",       "丸1 ①",    "署名",                                 // kanji
      "𠮷野家",   "𠮷",         "𪚲",       "𠀋ab",                                 // CJK Extension B
      "😀 smile",  "😀😁",         "👍",        "🇯🇵",                                   // emoji
      "한국어",   "한글",       "ㄱㄴ",                                             // Hangul
      "𐐀𐐁",       "𐐨𐐩",         "İstanbul", "ı",                                    // Deseret, dotted and dotless i
      "Sigｓ",    "mailメール", "ＴＥＬ03", "Abc😀Def",  "😀Abc",                     // mixtures
  };
  std::vector<std::u16string> names;
  for (const char* name : utf8) names.push_back(Utf16(name));
  return names;
}

// Every prefix of every name, as typed and in upper and lower case.
std::set<std::u16string> TypedPrefixes(const std::vector<std::u16string>& names) {
  std::set<std::u16string> prefixes;
  for (const std::u16string& name : names) {
    for (std::size_t pos = 0; pos < name.size();) {
      pos += tavrin::Utf16CharLengthAt(name, pos);
      const std::u16string prefix = name.substr(0, pos);
      prefixes.insert({prefix, Mapped(prefix, LCMAP_UPPERCASE), Mapped(prefix, LCMAP_LOWERCASE)});
    }
  }
  return prefixes;
}

// The name's first characters, as many as the prefix has, through CompareStringW.
bool LocaleStartsWith(std::u16string_view name, std::u16string_view prefix) {
  const tavrin::Utf16Walk walk;
  const std::size_t chars = tavrin::CountChars(prefix, walk);
  if (tavrin::CountChars(name, walk) < chars) return false;
  return tavrin::Utf16EqualsIgnoreCase(name.substr(0, tavrin::OffsetOfChar(name, chars, walk)), prefix);
}

}  // namespace

TEST(Utf16CaseFold, DecidesAsTheLocaleComparisonOverACorpus) {
  const auto start = std::chrono::steady_clock::now();
  const tavrin::Utf16CaseFold fold = tavrin::SystemUtf16CaseFold();
  std::printf("UTF-16 fold made in %.1f ms\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  const std::vector<std::u16string> names = Corpus();
  const std::set<std::u16string> prefixes = TypedPrefixes(names);
  int pairs = 0;
  for (const std::u16string& name : names) {
    for (const std::u16string& prefix : prefixes) {
      ++pairs;
      EXPECT_EQ(fold.StartsWithFolded(name, fold.Folded(prefix)), LocaleStartsWith(name, prefix))
          << "name '" << Utf8(name) << "', typed '" << Utf8(prefix) << "'";
    }
  }
  EXPECT_GT(pairs, 10000);
}

namespace {

// Every character of the Basic Multilingual Plane but the surrogates, and every one
// of the supplementary planes that hold letters with case (the first two).
std::vector<std::u16string> EveryCharacter() {
  std::vector<std::u16string> characters;
  for (char32_t c = 1; c < 0x30000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c < 0x10000) {
      characters.push_back({static_cast<char16_t>(c)});
    } else {
      const char32_t offset = c - 0x10000;
      characters.push_back(
          {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))});
    }
  }
  return characters;
}

std::string Hex(std::u16string_view text) {
  std::string hex;
  for (const char16_t unit : text) {
    char four[8];
    std::snprintf(four, sizeof four, "%04X ", static_cast<unsigned>(unit));
    hex += four;
  }
  return hex;
}

}  // namespace

// The fold is the one rule for the same name in a Unicode list: one character to one
// of the same length, the same for a character and its fold, and only ever a case
// partner that the locale's comparison finds equal. Over every character with its
// upper and lower case.
TEST(Utf16CaseFold, FoldsEveryCharacterToACasePartnerTheLocaleFindsEqual) {
  const tavrin::Utf16CaseFold fold = tavrin::SystemUtf16CaseFold();
  std::vector<std::string> faults;
  std::vector<std::string> stricter;
  int pairs = 0;
  for (const std::u16string& character : EveryCharacter()) {
    const std::u16string folded = fold.Folded(character);
    if (folded.size() != character.size() || fold.Folded(folded) != folded) {
      faults.push_back(Hex(character) + "folds to " + Hex(folded));
      continue;
    }
    for (const DWORD flags : {LCMAP_UPPERCASE, LCMAP_LOWERCASE}) {
      const std::u16string partner = Mapped(character, flags);
      if (partner == character || partner.size() != character.size()) continue;
      ++pairs;
      const bool alike = fold.Folded(partner) == folded;
      const bool locale = tavrin::Utf16EqualsIgnoreCase(character, partner);
      if (alike && !locale) faults.push_back(Hex(character) + "and " + Hex(partner) + "fold alike");
      if (!alike && locale) stricter.push_back(Hex(character) + Hex(partner));
    }
  }
  std::printf("%d case pairs; the fold keeps apart %zu the locale finds equal:", pairs, stricter.size());
  for (const std::string& pair : stricter) std::printf(" [%s]", pair.c_str());
  std::printf("\n");
  for (std::size_t i = 0; i < faults.size() && i < 30; ++i) ADD_FAILURE() << faults[i];
  EXPECT_EQ(faults.size(), 0u);
  EXPECT_GT(pairs, 2000);
}
