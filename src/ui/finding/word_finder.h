#pragma once
// One word of the word search, folded once and then found in many texts without a
// conversion, an allocation or a call into the system: each text is run through for
// the code units that can begin a character folding to the word's first character,
// and only there is the whole word compared through the fold. A match always starts
// and ends on a character boundary. Portable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/case_fold.h"
#include "common/utf16_case_fold.h"

namespace tavrin {

// Up to four code units, each repeated across a 64-bit word, so that a text can be
// run through eight bytes at a time for the places where one of them may stand.
template <class Char>
class FewUnits {
 public:
  static constexpr std::size_t kPerWord = 8 / sizeof(Char);

  // More than four units: nothing is skipped.
  explicit FewUnits(const std::vector<Char>& units);

  // The first place from `pos` on whose word of kPerWord units may hold one of the
  // units; a place from which no whole word lies before `end` is returned as it is.
  std::size_t SkipFrom(const Char* text, std::size_t pos, std::size_t end) const;

 private:
  std::array<std::uint64_t, 4> spread_{};
  std::size_t count_ = 0;
};

// A word in bytes of the code page: a double-byte character is matched whole only.
class CodePageWordFinder {
 public:
  // `word` must not be empty; `fold` must outlive the finder.
  CodePageWordFinder(std::string_view word, const CaseFold& fold);

  bool FoundIn(std::string_view text) const;

 private:
  std::string folded_;
  std::array<bool, 256> starts_;
  FewUnits<char> skipper_;
  const CaseFold* fold_;
};

// A word in UTF-16: a surrogate pair is matched whole only.
class Utf16WordFinder {
 public:
  // `word` must not be empty; `fold` must outlive the finder.
  Utf16WordFinder(std::u16string_view word, const Utf16CaseFold& fold);

  bool FoundIn(std::u16string_view text) const;

 private:
  Utf16WordFinder(std::u16string folded, const std::vector<char16_t>& startUnits, const Utf16CaseFold& fold);
  bool MayStartWith(char16_t unit) const { return (starts_[unit >> 6] >> (unit & 63)) & 1; }

  std::u16string folded_;
  std::vector<std::uint64_t> starts_;  // a bit for each of the 65,536 units
  FewUnits<char16_t> skipper_;
  const Utf16CaseFold* fold_;
};

template <class Char>
using WordFinderOf = std::conditional_t<std::is_same_v<Char, char>, CodePageWordFinder, Utf16WordFinder>;

}  // namespace tavrin
