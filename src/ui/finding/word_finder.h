#pragma once
// One word of the word search, folded once and then found in many texts without a
// conversion, an allocation or a call into the system: each text is run through for
// the code units that can begin a character folding to the word's first character,
// and only there is the whole word compared through the fold. A match always starts
// and ends on a character boundary. A look through a text can stop after a given
// amount of work and go on later from where it stopped. Portable.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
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

  // The first word of kPerWord units from `pos` on that may hold one of the units,
  // with the highest bit of each lane that may set in `lanes` (which comes in as 0;
  // never a lane missed); or, with no lanes, the first place from which no whole
  // word lies before `end`.
  std::size_t SkipFrom(const Char* text, std::size_t pos, std::size_t end, std::uint64_t& lanes) const;

  // True when it holds the units (four or fewer), and `unit` is one of them.
  bool Skips() const { return count_ != 0; }
  bool Holds(Char unit) const {
    return Char(spread_[0]) == unit || Char(spread_[1]) == unit || Char(spread_[2]) == unit || Char(spread_[3]) == unit;
  }

 private:
  std::array<std::uint64_t, 4> spread_{};
  std::size_t count_ = 0;
};

// Where a look through a line stands: the next place where the word may begin, and
// (in the code page) where the first character not walked yet begins and where the
// one before it begins. A new line starts from a default place. After a match `pos`
// is where it begins, and a look from `pos + 1` goes on to the next one; in the
// code page `previous` is then where the character before the match begins
// (unless the match begins the line).
struct FinderPlace {
  std::size_t pos = 0;
  std::size_t boundary = 0;
  std::size_t previous = 0;
};

enum class Looked { InName, InText, Absent, Paused };

// The work of a look: each place passed costs one unit, each place where the word is
// compared the word's length, and (in the code page) each byte walked to tell where
// characters begin one unit.
inline constexpr std::size_t kUnboundedWork = std::numeric_limits<std::size_t>::max();

// A word in bytes of the code page: a double-byte character is matched whole only.
class CodePageWordFinder {
 public:
  // `word` must not be empty; `fold` must outlive the finder.
  CodePageWordFinder(std::string_view word, const CaseFold& fold);

  // Looks for the word in a line whose first `nameSize` units are its name and,
  // when they are followed by "=", the rest its text: the name first, and never
  // across the "=". Looks from `place` on, for about as much work as `work` allows,
  // and takes off `work` what it did; Paused leaves `place` where the next look
  // goes on.
  Looked Look(std::string_view line, std::size_t nameSize, FinderPlace& place, std::size_t& work) const;
  // Anywhere in `text`, however long it takes.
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

  Looked Look(std::u16string_view line, std::size_t nameSize, FinderPlace& place, std::size_t& work) const;
  bool FoundIn(std::u16string_view text) const;

 private:
  bool MayStartWith(char16_t unit) const {
    if (skipper_.Skips()) return skipper_.Holds(unit);
    return (lowBytes_[(unit & 0xFF) >> 6] >> (unit & 63) & 1) &&
           std::find(starts_.begin(), starts_.end(), unit) != starts_.end();
  }

  std::u16string folded_;
  std::vector<char16_t> starts_;             // the few units that can begin the word, each once
  std::array<std::uint64_t, 4> lowBytes_{};  // a bit for the low byte of each of them
  FewUnits<char16_t> skipper_;
  const Utf16CaseFold* fold_;
};

template <class Char>
using WordFinderOf = std::conditional_t<std::is_same_v<Char, char>, CodePageWordFinder, Utf16WordFinder>;

}  // namespace tavrin
