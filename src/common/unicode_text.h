#pragma once
// Unicode text for lists saved in UTF-8 or UTF-16: surrogate pairs, and the decoding
// of a file's bytes into UTF-16. Portable: UTF-16 text is char16_t here (the Win32
// layer views it as wchar_t, which mingw makes 16 bits wide).
#include <cstddef>
#include <string_view>

namespace tavrin {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

inline constexpr char32_t kFirstSupplementary = 0x10000;

// The character of a surrogate pair, and the pair of a character beyond the Basic
// Multilingual Plane.
inline char32_t CodePointOfPair(char16_t high, char16_t low) {
  return kFirstSupplementary + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}
inline char16_t HighSurrogateOf(char32_t character) {
  return static_cast<char16_t>(0xD800 + ((character - kFirstSupplementary) >> 10));
}
inline char16_t LowSurrogateOf(char32_t character) {
  return static_cast<char16_t>(0xDC00 + ((character - kFirstSupplementary) & 0x3FF));
}

// 2 where a high surrogate at pos is followed by a low one (one character), else 1.
inline std::size_t Utf16CharLengthAt(std::u16string_view s, std::size_t pos) {
  return (IsHighSurrogate(s[pos]) && pos + 1 < s.size() && IsLowSurrogate(s[pos + 1])) ? 2 : 1;
}

// Offset of the first byte that is a NUL or 0x80 and above; text.size() when there
// is none. The bytes before it are ASCII text.
std::size_t AsciiTextLength(std::string_view text);

// Offset of the first byte of text that does not begin a whole, well-formed UTF-8
// sequence (a sequence cut off by the end counts as ill-formed), or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

// A text in UTF-8: its bytes before the first NUL, and its length in UTF-16 when
// those are well-formed UTF-8. Measured without checking the sequences, in one pass
// over whole words.
struct Utf8Extent {
  std::size_t Bytes = 0;
  std::size_t Utf16Units = 0;
};
Utf8Extent MeasureUtf8(std::string_view bytes);

// Decodes UTF-8 into out, which has room for `capacity` units; returns the units
// written. strict: stops at the first ill-formed sequence and returns npos. Otherwise
// each maximal ill-formed subpart (the longest start of a well-formed sequence, or a
// single byte that starts none) becomes one U+FFFD, as the Unicode Standard
// recommends; `capacity` of text.size() units is then always enough.
std::size_t DecodeUtf8(std::string_view text, char16_t* out, std::size_t capacity, bool strict);

// Decodes UTF-16 bytes of the given byte order into out (room for bytes.size() / 2
// units) up to the first NUL unit; returns the units written. A last odd byte is
// dropped, surrogates are kept as they are.
std::size_t DecodeUtf16(std::string_view bytes, bool bigEndian, char16_t* out);

}  // namespace tavrin
