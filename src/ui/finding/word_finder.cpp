#include "ui/finding/word_finder.h"

#include "common/unicode_text.h"

namespace tavrin {

CodePageWordFinder::CodePageWordFinder(std::string_view word, const CaseFold& fold)
    : folded_(fold.Folded(word)), starts_(fold.StartBytesOf(folded_.at(0))), fold_(&fold) {}

// The characters are walked only as far as a place where the word's bytes stand, so
// most texts cost one table look per byte. A place inside a double-byte character
// may compare alike but is no match.
bool CodePageWordFinder::FoundIn(std::string_view text) const {
  const std::size_t size = folded_.size();
  if (text.size() < size) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t lastStart = text.size() - size;
  std::size_t boundary = 0;  // where the first character not walked yet begins
  for (std::size_t pos = 0; pos <= lastStart; ++pos) {
    if (!starts_[bytes[pos]] || !fold_->StartsWithFolded(text.substr(pos), folded_)) continue;
    while (boundary < pos) boundary += fold_->IsLead(bytes[boundary]) && boundary + 1 < text.size() ? 2 : 1;
    if (boundary == pos) return true;
  }
  return false;
}

Utf16WordFinder::Utf16WordFinder(std::u16string_view word, const Utf16CaseFold& fold)
    : folded_(fold.Folded(word)), starts_(0x10000 / 64), fold_(&fold) {
  for (const char16_t unit : fold.StartUnitsOf(folded_.at(0))) starts_[unit >> 6] |= std::uint64_t{1} << (unit & 63);
}

// The low half of a surrogate pair begins no character; StartsWithFolded sees that
// the word does not end inside one.
bool Utf16WordFinder::FoundIn(std::u16string_view text) const {
  const std::size_t size = folded_.size();
  if (text.size() < size) return false;
  const std::size_t lastStart = text.size() - size;
  for (std::size_t pos = 0; pos <= lastStart; ++pos) {
    const char16_t unit = text[pos];
    if (!MayStartWith(unit)) continue;
    if (IsLowSurrogate(unit) && pos > 0 && IsHighSurrogate(text[pos - 1])) continue;
    if (fold_->StartsWithFolded(text.substr(pos), folded_)) return true;
  }
  return false;
}

}  // namespace tavrin
