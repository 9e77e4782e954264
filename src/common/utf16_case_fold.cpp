#include "common/utf16_case_fold.h"

#include <algorithm>

namespace tavrin {
namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kSupplementaryMultilingualPlaneEnd = 0x20000;

char32_t CodePointOf(char16_t high, char16_t low) {
  return kFirstSupplementary + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

std::u16string PairOf(char32_t character) {
  const char32_t offset = character - kFirstSupplementary;
  return {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

}  // namespace

Utf16CaseFold::Utf16CaseFold() : units_(new char16_t[0x10000]) {
  for (char32_t unit = 0; unit < 0x10000; ++unit) units_[unit] = static_cast<char16_t>(unit);
}

Utf16CaseFold Utf16CaseFold::FromTextFold(const std::function<std::u16string(std::u16string_view text)>& foldText) {
  Utf16CaseFold fold;
  fold.FoldBasicPlane(foldText);
  fold.FoldSupplementaryPlane(foldText);
  return fold;
}

// The system folds one unit to one unit; where a result does not keep the length,
// each unit is folded by a call of its own.
void Utf16CaseFold::FoldBasicPlane(const std::function<std::u16string(std::u16string_view text)>& foldText) {
  std::u16string units;
  for (char32_t unit = 1; unit < 0x10000; ++unit) {
    if (!IsHighSurrogate(static_cast<char16_t>(unit)) && !IsLowSurrogate(static_cast<char16_t>(unit))) {
      units += static_cast<char16_t>(unit);
    }
  }
  const std::u16string folded = foldText(units);
  if (folded.size() == units.size()) {
    for (std::size_t i = 0; i < units.size(); ++i) units_[units[i]] = folded[i];
    return;
  }
  for (const char16_t unit : units) {
    const std::u16string one = foldText(std::u16string_view(&unit, 1));
    if (one.size() == 1) units_[unit] = one[0];
  }
}

void Utf16CaseFold::FoldSupplementaryPlane(const std::function<std::u16string(std::u16string_view text)>& foldText) {
  std::u16string pairs;
  for (char32_t character = kFirstSupplementary; character < kSupplementaryMultilingualPlaneEnd; ++character) {
    pairs += PairOf(character);
  }
  const std::u16string folded = foldText(pairs);
  if (folded.size() != pairs.size()) return;  // no fold of these characters is usable
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    if (folded[i] == pairs[i] && folded[i + 1] == pairs[i + 1]) continue;
    if (Utf16CharLengthAt(folded, i) != 2) continue;
    supplementary_.emplace_back(CodePointOf(pairs[i], pairs[i + 1]), CodePointOf(folded[i], folded[i + 1]));
  }
}

char32_t Utf16CaseFold::FoldSupplementary(char32_t character) const {
  const auto found = std::lower_bound(supplementary_.begin(), supplementary_.end(), Supplementary{character, 0});
  return found != supplementary_.end() && found->first == character ? found->second : character;
}

bool Utf16CaseFold::PairFoldsAlike(std::u16string_view text, std::size_t pos, std::u16string_view foldedPrefix) const {
  const std::size_t start = (IsLowSurrogate(text[pos]) && pos > 0) ? pos - 1 : pos;
  if (start + 1 >= foldedPrefix.size() || Utf16CharLengthAt(text, start) != 2) return false;
  const std::u16string folded = PairOf(FoldSupplementary(CodePointOf(text[start], text[start + 1])));
  return folded[0] == foldedPrefix[start] && folded[1] == foldedPrefix[start + 1];
}

std::u16string Utf16CaseFold::Folded(std::u16string_view text) const {
  std::u16string folded(text);
  for (std::size_t pos = 0; pos < folded.size(); ++pos) {
    if (Utf16CharLengthAt(folded, pos) == 2) {
      const std::u16string pair = PairOf(FoldSupplementary(CodePointOf(folded[pos], folded[pos + 1])));
      folded.replace(pos++, 2, pair);
    } else {
      folded[pos] = units_[folded[pos]];
    }
  }
  return folded;
}

}  // namespace tavrin
