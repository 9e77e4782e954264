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

// The system's own case of characters: whole texts mapped to lower case
// (LCMapStringW in the program), and its comparison that ignores case
// (CompareStringW).
struct Utf16CaseMapping {
  std::function<std::u16string(std::u16string_view text)> lowerCase;
  std::function<bool(std::u16string_view a, std::u16string_view b)> equalsIgnoringCase;
};

class Utf16CaseFold {
 public:
  // Folds nothing: every character stands for itself.
  Utf16CaseFold();

  // Builds the table from the system's mapping, called once on every unit of the
  // Basic Multilingual Plane but the surrogates, and once on every character of the
  // Supplementary Multilingual Plane, the only other plane with letters that have
  // case. A character folds to its lower case where the system's comparison finds
  // the two equal, else to itself: the completion never offers a name that Enter's
  // lookup would not find. A character whose lower case has another length keeps
  // its own units.
  static Utf16CaseFold FromSystem(const Utf16CaseMapping& mapping);

  Utf16CaseFold(Utf16CaseFold&&) = default;
  Utf16CaseFold& operator=(Utf16CaseFold&&) = default;

  std::u16string Folded(std::u16string_view text) const;

  // The units that can begin a character whose fold begins with `foldedFirst`: the
  // units that fold to it and, for a high surrogate, the high surrogates of the pairs
  // that fold to a pair beginning with it. What a search for a folded text looks for
  // before it compares the rest.
  std::vector<char16_t> StartUnitsOf(char16_t foldedFirst) const;

  // True when `character` (one unit, or a surrogate pair) folds to exactly `folded`.
  bool CharFoldsTo(std::u16string_view character, std::u16string_view folded) const {
    if (character.size() != folded.size()) return false;
    if (character.empty()) return true;
    if (character.size() == 1) return units_[character[0]] == folded[0];
    return Folded(character) == folded;
  }

  // True when `text` begins with whole characters that fold to exactly
  // `foldedPrefix`, which must be what Folded gives (a surrogate pair of another
  // text is compared unit by unit); a prefix never ends inside a surrogate pair.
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
  // characters: each `length` units long (1: units of the Basic Multilingual Plane,
  // 2: surrogate pairs).
  void Learn(const std::u16string& characters, std::size_t length, const Utf16CaseMapping& mapping);
  void SetFold(std::u16string_view character, std::u16string_view folded);

  std::unique_ptr<char16_t[]> units_;         // 65,536 units: the fold of each
  std::vector<Supplementary> supplementary_;  // sorted; only characters that fold to another
  // Each unit that folds to another, behind its fold; sorted.
  std::vector<std::pair<char16_t, char16_t>> foldedFrom_;
};

}  // namespace tavrin
