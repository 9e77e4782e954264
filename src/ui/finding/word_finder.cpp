#include "ui/finding/word_finder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/unicode_text.h"

namespace tavrin {

namespace {

// 1 in the lowest bit of each unit's lane, and in the highest.
template <class Char>
constexpr std::uint64_t kLaneOnes = sizeof(Char) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
template <class Char>
constexpr std::uint64_t kLaneHighs = kLaneOnes<Char> << (8 * sizeof(Char) - 1);

// True when one of the word's lanes is zero.
template <class Char>
bool HasZeroLane(std::uint64_t word) {
  return ((word - kLaneOnes<Char>)&~word & kLaneHighs<Char>) != 0;
}

std::vector<char> BytesOf(const std::array<bool, 256>& table) {
  std::vector<char> bytes;
  for (std::size_t b = 0; b < table.size(); ++b) {
    if (table[b]) bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

}  // namespace

template <class Char>
FewUnits<Char>::FewUnits(const std::vector<Char>& units) {
  if (units.size() > spread_.size()) return;
  for (const Char unit : units) {
    spread_[count_++] = kLaneOnes<Char> * static_cast<std::make_unsigned_t<Char>>(unit);
  }
}

template <class Char>
std::size_t FewUnits<Char>::SkipFrom(const Char* text, std::size_t pos, std::size_t end) const {
  if (count_ == 0) return pos;
  for (; end - pos >= kPerWord; pos += kPerWord) {
    std::uint64_t word;
    std::memcpy(&word, text + pos, sizeof word);
    for (std::size_t i = 0; i < count_; ++i) {
      if (HasZeroLane<Char>(word ^ spread_[i])) return pos;
    }
  }
  return pos;
}

template class FewUnits<char>;
template class FewUnits<char16_t>;

CodePageWordFinder::CodePageWordFinder(std::string_view word, const CaseFold& fold)
    : folded_(fold.Folded(word)), starts_(fold.StartBytesOf(folded_.at(0))), skipper_(BytesOf(starts_)), fold_(&fold) {}

// The words of bytes where the word cannot begin are skipped whole; the characters
// are walked only as far as a place where the word's bytes stand. A place inside a
// double-byte character may compare alike but is no match.
bool CodePageWordFinder::FoundIn(std::string_view text) const {
  const std::size_t size = folded_.size();
  if (text.size() < size) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t starts = text.size() - size + 1;  // places where the word may begin
  std::size_t boundary = 0;                           // where the first character not walked yet begins
  for (std::size_t pos = 0; pos < starts;) {
    pos = skipper_.SkipFrom(text.data(), pos, starts);
    for (const std::size_t stop = std::min(starts, pos + FewUnits<char>::kPerWord); pos < stop; ++pos) {
      if (!starts_[bytes[pos]] || !fold_->StartsWithFolded(text.substr(pos), folded_)) continue;
      while (boundary < pos) boundary += fold_->IsLead(bytes[boundary]) && boundary + 1 < text.size() ? 2 : 1;
      if (boundary == pos) return true;
    }
  }
  return false;
}

Utf16WordFinder::Utf16WordFinder(std::u16string_view word, const Utf16CaseFold& fold)
    : Utf16WordFinder(fold.Folded(word), fold.StartUnitsOf(fold.Folded(word).at(0)), fold) {}

Utf16WordFinder::Utf16WordFinder(std::u16string folded, const std::vector<char16_t>& startUnits,
                                 const Utf16CaseFold& fold)
    : folded_(std::move(folded)), starts_(0x10000 / 64), skipper_(startUnits), fold_(&fold) {
  for (const char16_t unit : startUnits) starts_[unit >> 6] |= std::uint64_t{1} << (unit & 63);
}

// The low half of a surrogate pair begins no character; StartsWithFolded sees that
// the word does not end inside one.
bool Utf16WordFinder::FoundIn(std::u16string_view text) const {
  const std::size_t size = folded_.size();
  if (text.size() < size) return false;
  const std::size_t starts = text.size() - size + 1;
  for (std::size_t pos = 0; pos < starts;) {
    pos = skipper_.SkipFrom(text.data(), pos, starts);
    for (const std::size_t stop = std::min(starts, pos + FewUnits<char16_t>::kPerWord); pos < stop; ++pos) {
      const char16_t unit = text[pos];
      if (!MayStartWith(unit)) continue;
      if (IsLowSurrogate(unit) && pos > 0 && IsHighSurrogate(text[pos - 1])) continue;
      if (fold_->StartsWithFolded(text.substr(pos), folded_)) return true;
    }
  }
  return false;
}

}  // namespace tavrin
