#include "common/unicode_text.h"

#include <cstdint>
#include <cstring>

namespace tavrin {
namespace {

// Bytes are tested a machine word at a time: four in a 32-bit program, eight in a
// 64-bit one.
using Word = std::uintptr_t;
constexpr std::ptrdiff_t kWordBytes = sizeof(Word);
constexpr Word kLowBits = ~Word(0) / 0xFF;
constexpr Word kHighBits = kLowBits * 0x80;
constexpr std::size_t kNone = std::string_view::npos;

Word WordAt(const unsigned char* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The number of bytes whose high bit is set in a word that has no other bits set.
unsigned HighBitCount(Word highBits) {
  return static_cast<unsigned>(((highBits >> 7) * kLowBits) >> (8 * (kWordBytes - 1)));
}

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
  out[written++] = HighSurrogateOf(codePoint);
  out[written++] = LowSurrogateOf(codePoint);
  return true;
}

}  // namespace

std::size_t AsciiTextLength(std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = begin + text.size();
  const unsigned char* p = begin;
  // A word with no byte of 0x80 and above and no zero byte has no high bit in either.
  while (end - p >= kWordBytes && (((WordAt(p) - kLowBits) | WordAt(p)) & kHighBits) == 0) p += kWordBytes;
  while (p < end && *p != 0 && *p < 0x80) ++p;
  return static_cast<std::size_t>(p - begin);
}

std::size_t FirstInvalidUtf8(std::string_view text) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t pos = 0; pos < text.size();) {
    const Sequence sequence = ReadSequence(begin + pos, text.size() - pos);
    if (!sequence.Valid) return pos;
    pos += sequence.Length;
  }
  return kNone;
}

// Every byte but a trailing one (80-BF) begins a character, and a four-byte one
// (F0-F4) needs two units.
Utf8Extent MeasureUtf8(std::string_view bytes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* p = begin;
  std::size_t units = 0;
  for (; end - p >= kWordBytes; p += kWordBytes) {
    const Word word = WordAt(p);
    if (((word - kLowBits) & ~word & kHighBits) != 0) break;  // a zero byte
    const Word trailing = word & ~(word << 1) & kHighBits;
    const Word fourByteLeads = word & (word << 1) & (word << 2) & (word << 3) & kHighBits;
    units += kWordBytes - HighBitCount(trailing) + HighBitCount(fourByteLeads);
  }
  for (; p < end && *p != 0; ++p) units += (*p & 0xC0) == 0x80 ? 0 : (*p >= 0xF0 ? 2 : 1);
  return {static_cast<std::size_t>(p - begin), units};
}

// Most characters of a list are ASCII, or two- or three-byte sequences that need no
// check beyond their trailing bytes; those take short ways, the rest the full rules.
std::size_t DecodeUtf8(std::string_view text, char16_t* out, std::size_t capacity, bool strict) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  std::size_t written = 0;
  while (p < end && written < capacity) {
    const unsigned lead = *p;
    if (lead < 0x80) {
      if (end - p >= kWordBytes && capacity - written >= kWordBytes && (WordAt(p) & kHighBits) == 0) {
        for (std::ptrdiff_t i = 0; i < kWordBytes; ++i) out[written + i] = p[i];
        written += kWordBytes;
        p += kWordBytes;
      } else {
        out[written++] = static_cast<char16_t>(lead);
        ++p;
      }
      continue;
    }
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && end - p >= 3 && (p[1] & 0xC0) == 0x80 &&
        (p[2] & 0xC0) == 0x80) {
      out[written++] = static_cast<char16_t>((lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
      p += 3;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
      out[written++] = static_cast<char16_t>((lead & 0x1F) << 6 | (p[1] & 0x3F));
      p += 2;
      continue;
    }
    const Sequence sequence = ReadSequence(p, static_cast<std::size_t>(end - p));
    p += sequence.Length;
    if (!sequence.Valid && strict) return kNone;
    if (!Put(sequence.Valid ? sequence.CodePoint : kReplacementCharacter, out, capacity, written)) return kNone;
  }
  return p == end ? written : kNone;
}

std::size_t DecodeUtf16(std::string_view bytes, bool bigEndian, char16_t* out) {
  const auto* const p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  const int first = bigEndian ? 0 : 1;  // the byte that holds the high eight bits
  for (std::size_t i = 0; i < units; ++i) {
    out[i] = static_cast<char16_t>(p[2 * i + first] << 8 | p[2 * i + 1 - first]);
    if (out[i] == u'\0') return i;
  }
  return units;
}

}  // namespace tavrin
