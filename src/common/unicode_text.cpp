#include "common/unicode_text.h"

#include <cstdint>
#include <cstring>

namespace tavrin {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::size_t kNone = std::string_view::npos;

std::uint64_t WordAt(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The number of bytes whose high bit is set in a word that has no other bits set.
unsigned HighBitCount(std::uint64_t highBits) { return static_cast<unsigned>(((highBits >> 7) * kLowBits) >> 56); }

struct Sequence {
  std::size_t Length = 1;  // of the sequence, or of its maximal ill-formed subpart
  char32_t CodePoint = 0;
  bool Valid = false;
};

// The well-formed sequences: C2-DF with one trailing byte; E0-EF with two, F0-F4 with
// three, each 80-BF, except that the byte after E0 is A0-BF (no overlong forms), after
// ED 80-9F (no surrogates), after F0 90-BF and after F4 80-8F (nothing above U+10FFFF).
Sequence ReadSequence(const unsigned char* p, std::size_t left) {
  const unsigned lead = p[0];
  if (lead < 0x80) return {1, lead, true};
  std::size_t trailing = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  for (std::size_t i = 1; i <= trailing; ++i) {
    if (i >= left || p[i] < low || p[i] > high) return {i, 0, false};
    codePoint = codePoint << 6 | (p[i] & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {trailing + 1, codePoint, true};
}

// Writes the code point as one unit or as a surrogate pair; false when out is full.
bool Put(char32_t codePoint, char16_t* out, std::size_t capacity, std::size_t& written) {
  if (codePoint < 0x10000) {
    if (written == capacity) return false;
    out[written++] = static_cast<char16_t>(codePoint);
    return true;
  }
  if (capacity - written < 2) return false;
  codePoint -= 0x10000;
  out[written++] = static_cast<char16_t>(0xD800 + (codePoint >> 10));
  out[written++] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
  return true;
}

}  // namespace

std::size_t FirstNonAsciiByte(std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const unsigned char* p = begin;
  while (end - p >= 8 && (WordAt(p) & kHighBits) == 0) p += 8;
  while (p < end && *p < 0x80) ++p;
  return static_cast<std::size_t>(p - begin);
}

std::size_t FirstInvalidUtf8(std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t pos = 0;
  while ((pos += FirstNonAsciiByte(text.substr(pos))) < text.size()) {
    const Sequence sequence = ReadSequence(begin + pos, text.size() - pos);
    if (!sequence.Valid) return pos;
    pos += sequence.Length;
  }
  return kNone;
}

// Every byte but a trailing one (80-BF) begins a character, and a four-byte one
// (F0-F4) needs two units.
std::size_t Utf16LengthOfValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  std::size_t units = 0;
  for (; end - p >= 8; p += 8) {
    const std::uint64_t word = WordAt(p);
    const std::uint64_t trailing = word & ~(word << 1) & kHighBits;
    const std::uint64_t fourByteLeads = word & (word << 1) & (word << 2) & (word << 3) & kHighBits;
    units += 8 - HighBitCount(trailing) + HighBitCount(fourByteLeads);
  }
  for (; p < end; ++p) units += (*p & 0xC0) == 0x80 ? 0 : (*p >= 0xF0 ? 2 : 1);
  return units;
}

std::size_t DecodeUtf8(std::string_view text, char16_t* out, std::size_t capacity, bool strict) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  std::size_t written = 0;
  while (p < end) {
    if (end - p >= 8 && capacity - written >= 8 && (WordAt(p) & kHighBits) == 0) {
      for (int i = 0; i < 8; ++i) out[written + i] = p[i];
      written += 8;
      p += 8;
      continue;
    }
    const Sequence sequence = ReadSequence(p, static_cast<std::size_t>(end - p));
    p += sequence.Length;
    if (!sequence.Valid && strict) return kNone;
    if (!Put(sequence.Valid ? sequence.CodePoint : kReplacementCharacter, out, capacity, written)) return kNone;
  }
  return written;
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, char16_t* out) {
  const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  const int first = bigEndian ? 0 : 1;  // the byte that holds the high eight bits
  for (std::size_t i = 0; i < units; ++i) {
    out[i] = static_cast<char16_t>(p[2 * i + first] << 8 | p[2 * i + 1 - first]);
  }
}

}  // namespace tavrin
