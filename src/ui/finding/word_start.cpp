/*
 * Sorts characters into kinds (capital, small, letter without case, blankless, other) by fixed
 * Unicode ranges, and tells whether a word begins at a place by passing the kinds of the character
 * before and the one there to BeginsWordAfter. In UTF-16 text the two characters are decoded in
 * place, and the place is never the inside of a surrogate pair. In a code-page text each single
 * byte or lead-and-trail pair is converted to UTF-16 once. Its kind is kept in a 256-entry table
 * for single bytes, or in a 65,536-entry table for pairs that is made on the first pair.
 */
#include "ui/finding/word_start.h"

#include <string>

#include "common/unicode_text.h"

namespace tavrin {
namespace {

CharKind KindOfAscii(char32_t c) {
  if (c >= U'A' && c <= U'Z') return CharKind::Capital;
  if (c >= U'a' && c <= U'z') return CharKind::Small;
  // Digits count as letters without case, so a digit after a letter or another digit stays in the
  // same kind.
  if (c >= U'0' && c <= U'9') return CharKind::Letter;
  return CharKind::Other;
}

CharKind CaseOf(bool capital) { return capital ? CharKind::Capital : CharKind::Small; }

bool Within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// U+0080 to U+024F: Latin-1 and Latin Extended-A, whose capitals and small letters
// mostly alternate; Latin Extended-B counts as letters without case.
CharKind KindOfLatin(char32_t c) {
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA ? CharKind::Small : CharKind::Other;
  if (c <= 0xFF) {
    if (c == 0xD7 || c == 0xF7) return CharKind::Other;
    // After the two signs, 0xC0–0xDE are capitals and 0xDF–0xFF small, e.g. 0xC9 is Capital and
    // 0xE9 Small.
    return CaseOf(c < 0xDF);
  }
  if (c >= 0x180) return CharKind::Letter;
  if (c == 0x138 || c == 0x149 || c == 0x17F) return CharKind::Small;
  if (c == 0x178) return CharKind::Capital;
  const bool oddCapitals = Within(c, 0x139, 0x148) || Within(c, 0x179, 0x17E);
  // Capitals are even except in the two ranges where they are odd: 0x100 gives (false == false),
  // so Capital, and 0x101 Small; 0x139 gives (true == true), so Capital.
  return CaseOf((c % 2 == 1) == oddCapitals);
}

CharKind KindOfGreekOrCyrillic(char32_t c) {
  if (Within(c, 0x391, 0x3A9) || c == 0x386 || Within(c, 0x388, 0x38F)) return CharKind::Capital;
  if (Within(c, 0x3AC, 0x3CE)) return CharKind::Small;
  if (c < 0x400) return CharKind::Letter;
  if (c < 0x430) return CharKind::Capital;
  if (c < 0x460) return CharKind::Small;
  if (Within(c, 0x482, 0x489)) return CharKind::Letter;
  // From U+0460 on, capitals are even except in U+04C1–U+04CE, where 0x4C1 is odd and so Capital.
  return CaseOf((c % 2 == 1) == Within(c, 0x4C1, 0x4CE));
}

// U+3000 to U+33FF: the CJK symbols and punctuation, kana, and the enclosed and
// compatibility forms (㈱, ㍻).
CharKind KindOfKanaBlock(char32_t c) {
  if (c < 0x3040) {
    const bool ideographic = Within(c, 0x3005, 0x3007) || Within(c, 0x3021, 0x3029) || Within(c, 0x303B, 0x303C);
    return ideographic ? CharKind::Blankless : CharKind::Other;
  }
  if (c <= 0x30FF) return c == 0x30FB ? CharKind::Other : CharKind::Blankless;  // ・ is punctuation
  if (Within(c, 0x3190, 0x319F) || Within(c, 0x31F0, 0x31FF)) return CharKind::Blankless;
  return c >= 0x3200 ? CharKind::Other : CharKind::Letter;
}

// U+FF00 to U+FFFF: full-width ASCII, half-width katakana and Hangul, and the specials.
CharKind KindOfWidthForms(char32_t c) {
  // Maps a full-width form to its ASCII counterpart, e.g. U+FF21 to 0x41, which is Capital.
  if (Within(c, 0xFF01, 0xFF5E)) return KindOfAscii(c - 0xFF01 + 0x21);
  if (Within(c, 0xFF66, 0xFF9F)) return CharKind::Blankless;
  if (Within(c, 0xFFA0, 0xFFDC)) return CharKind::Letter;
  return CharKind::Other;
}

CharKind KindBeyondThePlane(char32_t c) {
  if (Within(c, 0x10400, 0x1044F)) return CaseOf(c < 0x10428);  // Deseret
  if (Within(c, 0x1F000, 0x1FAFF)) return CharKind::Other;      // emoji and other pictures
  if (Within(c, 0x20000, 0x3FFFF)) return CharKind::Blankless;  // CJK ideographs
  if (c >= 0xE0000) return CharKind::Other;                     // tags, private use
  return CharKind::Letter;
}

char32_t FirstCharacter(std::u16string_view text) {
  // Needs a non-empty text. A pair of 0xD801 and 0xDC00 gives 0x10000 + (1 << 10) + 0 = 0x10400,
  // which KindBeyondThePlane calls a Deseret capital.
  if (Utf16CharLengthAt(text, 0) == 2) return 0x10000 + ((text[0] - 0xD800u) << 10) + (text[1] - 0xDC00u);
  return text[0];
}

}  // namespace

CharKind KindOfCharacter(char32_t c) {
  if (c < 0x80) return KindOfAscii(c);
  if (c < 0x250) return KindOfLatin(c);
  if (Within(c, 0x370, 0x4FF)) return KindOfGreekOrCyrillic(c);
  if (Within(c, 0x2000, 0x2BFF) || Within(c, 0x2E00, 0x2E7F)) return CharKind::Other;  // punctuation, symbols
  if (Within(c, 0x3000, 0x33FF)) return KindOfKanaBlock(c);
  if (Within(c, 0x3400, 0x4DBF) || Within(c, 0x4E00, 0x9FFF) || Within(c, 0xF900, 0xFAFF)) return CharKind::Blankless;
  if (Within(c, 0x4DC0, 0x4DFF) || Within(c, 0xD800, 0xF8FF)) return CharKind::Other;  // symbols, halves, private use
  if (Within(c, 0xFE10, 0xFE1F) || Within(c, 0xFE30, 0xFE6F) || c == 0xFEFF) return CharKind::Other;
  if (Within(c, 0xFF00, 0xFFFF)) return KindOfWidthForms(c);
  if (c > 0xFFFF) return KindBeyondThePlane(c);
  return CharKind::Letter;
}

bool BeginsWord(std::u16string_view text, std::size_t pos) {
  if (pos >= text.size()) return false;
  if (pos == 0) return true;
  // A low surrogate after a high one is the second half of a character, so no word begins there.
  if (IsLowSurrogate(text[pos]) && IsHighSurrogate(text[pos - 1])) return false;
  // Steps back two units when those two form a surrogate pair, so that the whole previous
  // character is classified.
  const std::size_t before = pos >= 2 && Utf16CharLengthAt(text, pos - 2) == 2 ? pos - 2 : pos - 1;
  return BeginsWordAfter(KindOfCharacter(FirstCharacter(text.substr(before))),
                         KindOfCharacter(FirstCharacter(text.substr(pos))));
}

CodePageCharKinds::CodePageCharKinds(LeadByteTest isLead, CodePageToUtf16 toUtf16)
    : isLead_(isLead), toUtf16_(toUtf16) {}
CodePageCharKinds::~CodePageCharKinds() = default;
CodePageCharKinds::CodePageCharKinds(CodePageCharKinds&&) noexcept = default;
CodePageCharKinds& CodePageCharKinds::operator=(CodePageCharKinds&&) noexcept = default;

// A lead byte at the end is no character the conversion could take.
CharKind CodePageCharKinds::At(std::string_view text, std::size_t pos) const {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) return KindOfAscii(byte);
  std::uint8_t* known = &singles_[byte];
  if (isLead_(byte)) {
    // A lead byte with no byte after it is not cached, since it has no pair to look up.
    if (pos + 1 >= text.size()) return CharKind::Other;
    if (!pairs_) pairs_ = std::make_unique<std::uint8_t[]>(std::size_t{1} << 16);
    known = &pairs_[std::size_t{byte} << 8 | static_cast<unsigned char>(text[pos + 1])];
  }
  if (*known == 0)
    *known = static_cast<std::uint8_t>(1 + static_cast<int>(Converted(text.substr(pos, 1 + isLead_(byte)))));
  return static_cast<CharKind>(*known - 1);
}

CharKind CodePageCharKinds::Converted(std::string_view character) const {
  if (!toUtf16_) return CharKind::Other;
  const std::u16string units = toUtf16_(character);
  // Only the first character that the conversion gives decides the kind; no conversion, or an
  // empty result, counts as Other.
  return units.empty() ? CharKind::Other : KindOfCharacter(FirstCharacter(units));
}

}  // namespace tavrin
