#pragma once
// Letters of UTF-16 text folded to one case by table, so that comparing names without
// regard to case is a loop over prepared data, with no call into the system per
// character. Every unit of the Basic Multilingual Plane folds through one table; a
// surrogate pair folds as one character through a short list of the few characters
// outside that plane that have case. A character always folds to one of the same
// length in units, so a folded prefix is as long as the text it was folded from.
// Portable.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/unicode_text.h"

namespace tavrin {

class Utf16CaseFold {
 public:
  // Folds nothing: every character stands for itself.
  Utf16CaseFold();

  // Builds the table from a fold of whole texts (LCMapStringW in the program), called
  // once on every unit of the Basic Multilingual Plane but the surrogates, and once on
  // every character of the Supplementary Multilingual Plane, the only other plane
  // with letters that have case. A character whose result has another length keeps
  // its own units.
  static Utf16CaseFold FromTextFold(const std::function<std::u16string(std::u16string_view text)>& foldText);

  Utf16CaseFold(Utf16CaseFold&&) = default;
  Utf16CaseFold& operator=(Utf16CaseFold&&) = default;

  std::u16string Folded(std::u16string_view text) const;

  // True when `text` begins with whole characters that fold to exactly
  // `foldedPrefix`; a prefix never ends inside a surrogate pair.
  bool StartsWithFolded(std::u16string_view text, std::u16string_view foldedPrefix) const {
    const std::size_t size = foldedPrefix.size();
    if (text.size() < size) return false;
    for (std::size_t pos = 0; pos < size; ++pos) {
      if (units_[text[pos]] != foldedPrefix[pos] && !PairFoldsAlike(text, pos, foldedPrefix)) return false;
    }
    return size == 0 || size == text.size() || !IsHighSurrogate(text[size - 1]) || !IsLowSurrogate(text[size]);
  }

 private:
  using Supplementary = std::pair<char32_t, char32_t>;  // a character and its fold

  // True when the unit at pos belongs to a surrogate pair of text that folds to the
  // two units of foldedPrefix at the same place.
  bool PairFoldsAlike(std::u16string_view text, std::size_t pos, std::u16string_view foldedPrefix) const;
  char32_t FoldSupplementary(char32_t character) const;
  void FoldBasicPlane(const std::function<std::u16string(std::u16string_view text)>& foldText);
  void FoldSupplementaryPlane(const std::function<std::u16string(std::u16string_view text)>& foldText);

  std::unique_ptr<char16_t[]> units_;         // 65,536 units: the fold of each
  std::vector<Supplementary> supplementary_;  // sorted; only characters that fold to another
};

}  // namespace tavrin
