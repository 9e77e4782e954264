#pragma once
// Where a word of a name or a text begins, for ranking what the word search finds and
// for showing it: at the start of the text; after a character that is neither a
// letter nor a digit (a blank, "-", "_", ".", "/", "(" ...); at a capital letter
// after a small one (camelCase: "Report" in "monthlyReport"); and, in the scripts
// written without blanks (hiragana, katakana also half-width, CJK ideographs), at
// every character, and at the first character after one of them (so "port" begins
// a word in "東京port"). Digits and letters without case (Hangul, Arabic ...) are
// letters that neither break a word nor start one, also before a capital
// ("Player" begins no word in "mp3Player"). Capitals and small letters are known in
// Latin, Greek, Cyrillic, full-width Latin and Deseret; other letters count as
// letters without case. The characters are told apart by a small built-in table,
// the same on every system, so that a list ranks alike wherever it is searched.
// Portable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/ansi_text.h"

namespace tavrin {

enum class CharKind : std::uint8_t {
  Other,      // neither a letter nor a digit: breaks words
  Capital,    // a letter with case, in capital form
  Small,      // a letter with case, in small form
  Letter,     // a letter without case, a digit, or a mark that goes with a letter
  Blankless,  // kana and kanji: each character a word of its own
};

CharKind KindOfCharacter(char32_t character);

// Whether a character of kind `at` begins a word after one of kind `before`.
inline bool BeginsWordAfter(CharKind before, CharKind at) {
  return at == CharKind::Blankless || before == CharKind::Other || before == CharKind::Blankless ||
         (before == CharKind::Small && at == CharKind::Capital);
}

// Whether a word of `text` begins at `pos`: true at 0; false inside a surrogate pair
// and past the end. A lone surrogate half is neither a letter nor a digit.
bool BeginsWord(std::u16string_view text, std::size_t pos);

// The kinds of the characters of a code page, each worked out at its first use
// through the code page's exact conversion to UTF-16 and kept: a character of ASCII
// needs none, and no character is converted twice.
class CodePageCharKinds {
 public:
  CodePageCharKinds(LeadByteTest isLead, CodePageToUtf16 toUtf16);
  ~CodePageCharKinds();
  CodePageCharKinds(CodePageCharKinds&&) noexcept;
  CodePageCharKinds& operator=(CodePageCharKinds&&) noexcept;

  // The kind of the whole character that begins at `pos` (a lead byte with a byte
  // after it makes a character of two; a lead byte alone at the end is no letter).
  CharKind At(std::string_view text, std::size_t pos) const;
  // Whether a word begins at `pos`, where the character before it begins at
  // `previous` (anything when `pos` is 0).
  bool BeginsWord(std::string_view text, std::size_t previous, std::size_t pos) const {
    return pos == 0 || BeginsWordAfter(At(text, previous), At(text, pos));
  }

 private:
  CharKind Converted(std::string_view character) const;

  LeadByteTest isLead_;
  CodePageToUtf16 toUtf16_;
  // 0 for a kind not worked out yet, else the kind plus one: a byte of its own, and
  // a lead byte with its trail byte (made at the first double-byte character).
  mutable std::array<std::uint8_t, 256> singles_{};
  mutable std::unique_ptr<std::uint8_t[]> pairs_;
};

}  // namespace tavrin
