/*
 * Folds UTF-16 text to lower case through tables learnt once from the system's mapping. A
 * 65536-entry table, first set to each unit itself, holds the fold of every single unit; folds of
 * characters from U+10000 to U+1FFFF are kept as sorted (character, folded) pairs and found by
 * binary search. A sorted list of (folded, source) units answers which units fold to a given one,
 * as a search for folded text needs. FromSystem sorts both lists after learning, before any
 * lookup.
 */
#include "common/utf16_case_fold.h"

#include <algorithm>

namespace tavrin {
namespace {

// Characters from here on are never learnt and fold to themselves.
constexpr char32_t kSupplementaryMultilingualPlaneEnd = 0x20000;

std::u16string PairOf(char32_t character) { return {HighSurrogateOf(character), LowSurrogateOf(character)}; }

}  // namespace

Utf16CaseFold::Utf16CaseFold() : units_(new char16_t[0x10000]) {
  for (char32_t unit = 0; unit < 0x10000; ++unit) units_[unit] = static_cast<char16_t>(unit);
}

Utf16CaseFold Utf16CaseFold::FromSystem(const Utf16CaseMapping& mapping) {
  Utf16CaseFold fold;
  std::u16string units;
  for (char32_t unit = 1; unit < kFirstSupplementary; ++unit) {
    // Lone surrogates are left out, so the table keeps them as they are.
    if (!IsHighSurrogate(static_cast<char16_t>(unit)) && !IsLowSurrogate(static_cast<char16_t>(unit))) {
      units += static_cast<char16_t>(unit);
    }
  }
  fold.Learn(units, 1, mapping);
  std::u16string pairs;
  for (char32_t character = kFirstSupplementary; character < kSupplementaryMultilingualPlaneEnd; ++character) {
    pairs += PairOf(character);
  }
  fold.Learn(pairs, 2, mapping);
  std::sort(fold.supplementary_.begin(), fold.supplementary_.end());
  std::sort(fold.foldedFrom_.begin(), fold.foldedFrom_.end());
  return fold;
}

namespace {

// The mapping of all characters in one call; where the result does not keep the
// length, one call per character, and a character whose result has another length
// keeps its own units.
std::u16string MapAll(const std::function<std::u16string(std::u16string_view text)>& map,
                      std::u16string_view characters, std::size_t length) {
  std::u16string mapped = map(characters);
  // Per-character calls keep each result at the same offset as its source; one character lowering
  // to two units would otherwise shift every later one.
  if (mapped.size() == characters.size()) return mapped;
  mapped.clear();
  for (std::size_t i = 0; i < characters.size(); i += length) {
    const std::u16string_view character = characters.substr(i, length);
    const std::u16string one = map(character);
    mapped += one.size() == length ? std::u16string_view(one) : character;
  }
  return mapped;
}

}  // namespace

void Utf16CaseFold::Learn(const std::u16string& characters, std::size_t length, const Utf16CaseMapping& mapping) {
  const std::u16string lower = MapAll(mapping.lowerCase, characters, length);
  for (std::size_t i = 0; i < characters.size(); i += length) {
    const std::u16string_view character = std::u16string_view(characters).substr(i, length);
    const std::u16string_view folded = std::u16string_view(lower).substr(i, length);
    // For a pair, the result must itself be a whole pair.
    if (folded != character && Utf16CharLengthAt(folded, 0) == length &&
        mapping.equalsIgnoringCase(character, folded)) {
      SetFold(character, folded);
    }
  }
}

void Utf16CaseFold::SetFold(std::u16string_view character, std::u16string_view folded) {
  if (character.size() == 1) {
    units_[character[0]] = folded[0];
    // Stored folded first, so that sorting groups the sources of each folded unit.
    foldedFrom_.emplace_back(folded[0], character[0]);
  } else {
    supplementary_.emplace_back(CodePointOfPair(character[0], character[1]), CodePointOfPair(folded[0], folded[1]));
  }
}

char32_t Utf16CaseFold::FoldSupplementary(char32_t character) const {
  // A second of 0 sorts before every real entry of that character, so lower_bound lands on the
  // entry when there is one.
  const auto found = std::lower_bound(supplementary_.begin(), supplementary_.end(), Supplementary{character, 0});
  return found != supplementary_.end() && found->first == character ? found->second : character;
}

bool Utf16CaseFold::PairFoldsAlike(std::u16string_view text, std::size_t pos, std::u16string_view foldedPrefix) const {
  // A position on the low half steps back to its high one; false when the pair is not whole or
  // would reach past the prefix.
  const std::size_t start = (IsLowSurrogate(text[pos]) && pos > 0) ? pos - 1 : pos;
  if (start + 1 >= foldedPrefix.size() || Utf16CharLengthAt(text, start) != 2) return false;
  const std::u16string folded = PairOf(FoldSupplementary(CodePointOfPair(text[start], text[start + 1])));
  return folded[0] == foldedPrefix[start] && folded[1] == foldedPrefix[start + 1];
}

std::vector<char16_t> Utf16CaseFold::StartUnitsOf(char16_t foldedFirst) const {
  std::vector<char16_t> starts;
  // For folded 'a', say: 'a' itself, because it folds to itself, then 'A' from foldedFrom_.
  if (units_[foldedFirst] == foldedFirst) starts.push_back(foldedFirst);
  const auto from =
      std::lower_bound(foldedFrom_.begin(), foldedFrom_.end(), std::pair<char16_t, char16_t>(foldedFirst, 0));
  for (auto it = from; it != foldedFrom_.end() && it->first == foldedFirst; ++it) starts.push_back(it->second);
  if (!IsHighSurrogate(foldedFirst)) return starts;
  // Supplementary folds are scanned whole; each adds its source's high surrogate, duplicates
  // included.
  for (const Supplementary& fold : supplementary_) {
    if (HighSurrogateOf(fold.second) == foldedFirst) starts.push_back(HighSurrogateOf(fold.first));
  }
  return starts;
}

std::u16string Utf16CaseFold::Folded(std::u16string_view text) const {
  std::u16string folded(text);
  for (std::size_t pos = 0; pos < folded.size(); ++pos) {
    if (Utf16CharLengthAt(folded, pos) == 2) {
      const std::u16string pair = PairOf(FoldSupplementary(CodePointOfPair(folded[pos], folded[pos + 1])));
      // pos++ and the loop's step together pass both units; the pair replaces two units with two.
      folded.replace(pos++, 2, pair);
    } else {
      folded[pos] = units_[folded[pos]];
    }
  }
  return folded;
}

}  // namespace tavrin
