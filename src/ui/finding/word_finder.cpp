#include "ui/finding/word_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/unicode_text.h"

namespace tavrin {

namespace {

// 1 in the lowest bit of each unit's lane, and in the highest.
template <class Char>
constexpr std::uint64_t kLaneOnes = sizeof(Char) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
template <class Char>
constexpr std::uint64_t kLaneHighs = kLaneOnes<Char> << (8 * sizeof(Char) - 1);

// The highest bit of each zero lane is set, and maybe of a lane whose unit is 1
// next to a zero one: never a lane missed.
template <class Char>
std::uint64_t ZeroLanes(std::uint64_t word) {
  return (word - kLaneOnes<Char>)&~word & kLaneHighs<Char>;
}

// The first of the lanes, in the order of the text's units, taken off them.
template <class Char>
std::size_t TakeFirstLane(std::uint64_t& lanes) {
  constexpr int kLaneBits = 8 * sizeof(Char);
  if constexpr (std::endian::native == std::endian::little) {
    const int bit = std::countr_zero(lanes);
    lanes &= lanes - 1;
    return static_cast<std::size_t>(bit / kLaneBits);
  } else {
    const int bit = std::countl_zero(lanes);
    lanes &= ~(std::uint64_t{1} << (63 - bit));
    return static_cast<std::size_t>(bit / kLaneBits);
  }
}

std::vector<char> BytesOf(const std::array<bool, 256>& table) {
  std::vector<char> bytes;
  for (std::size_t b = 0; b < table.size(); ++b) {
    if (table[b]) bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

// What `matches` finds at a place: not the word, the word, or too little work left
// to know (the look stops there, and goes on from there).
enum class Match { No, Yes, Later };

// The places of a line where a word of `size` units may begin, from `pos` on, for
// about as much work as `work` allows (a word's comparisons more at most): the
// words of units where it cannot begin are skipped whole, and only where
// `mayStart` says its first unit stands is `matches` asked, with the work it may
// do beyond comparing the word, to which it adds what it did. Never across the "="
// after the name.
template <class Char, class MayStart, class Matches>
Looked LookThrough(std::basic_string_view<Char> line, std::size_t nameSize, std::size_t size,
                   const FewUnits<Char>& skipper, std::size_t& pos, std::size_t& work, MayStart mayStart,
                   Matches matches) {
  if (line.size() < size) return Looked::Absent;
  const std::size_t starts = line.size() - size + 1;                      // places where the word may begin
  const std::size_t gap = nameSize + 1 > size ? nameSize + 1 - size : 0;  // the first that would hold the "="
  const std::size_t from = pos;
  std::size_t limit = pos + std::min(work, starts - pos);
  std::size_t extra = 0;  // the work of comparing, and of what `matches` does
  Match match = Match::No;
  const auto stopsAt = [&](std::size_t place) {
    if ((place >= gap && place <= nameSize) || !mayStart(place)) return false;
    extra += size;
    const std::size_t spent = place - from + extra;
    match = matches(place, spent < work ? work - spent : 1, extra);
    limit = std::min(limit, from + work - std::min(work, extra));
    return match != Match::No;
  };
  while (match == Match::No && pos < limit) {
    if (pos >= gap && pos <= nameSize) {
      pos = nameSize + 1;
      continue;
    }
    std::uint64_t lanes = 0;
    pos = skipper.SkipFrom(line.data(), pos, limit, lanes);
    if (lanes == 0) {
      const std::size_t stop = std::min(limit, pos + FewUnits<Char>::kPerWord);
      while (pos < stop && !stopsAt(pos)) ++pos;
    } else {
      const std::size_t word = pos;
      bool stopped = false;
      do {
        pos = word + TakeFirstLane<Char>(lanes);
        stopped = stopsAt(pos);
      } while (!stopped && lanes != 0);
      if (!stopped) pos = word + FewUnits<Char>::kPerWord;
    }
  }
  work -= std::min(work, pos - from + extra);
  if (match == Match::Yes) return pos < nameSize ? Looked::InName : Looked::InText;
  return pos < starts ? Looked::Paused : Looked::Absent;
}

// A whole look through one text, however long it takes.
template <class Finder, class View>
bool FoundWhole(const Finder& finder, View text) {
  FinderPlace place;
  for (;;) {
    std::size_t work = kUnboundedWork;
    const Looked looked = finder.Look(text, text.size(), place, work);
    if (looked != Looked::Paused) return looked != Looked::Absent;
  }
}

}  // namespace

// Fewer than four units fill the other places with the first one.
template <class Char>
FewUnits<Char>::FewUnits(const std::vector<Char>& units) {
  if (units.empty() || units.size() > spread_.size()) return;
  count_ = units.size();
  for (std::size_t i = 0; i < spread_.size(); ++i) {
    spread_[i] = kLaneOnes<Char> * static_cast<std::make_unsigned_t<Char>>(units[i < count_ ? i : 0]);
  }
}

template <class Char>
std::size_t FewUnits<Char>::SkipFrom(const Char* text, std::size_t pos, std::size_t end, std::uint64_t& lanes) const {
  if (count_ == 0) return pos;
  for (; end - pos >= kPerWord; pos += kPerWord) {
    std::uint64_t word;
    std::memcpy(&word, text + pos, sizeof word);
    for (std::size_t i = 0; i < count_; ++i) {
      if (ZeroLanes<Char>(word ^ spread_[i]) != 0) {
        for (const std::uint64_t spread : spread_) lanes |= ZeroLanes<Char>(word ^ spread);
        return pos;
      }
    }
  }
  return pos;
}

template class FewUnits<char>;
template class FewUnits<char16_t>;

CodePageWordFinder::CodePageWordFinder(std::string_view word, const CaseFold& fold)
    : folded_(fold.Folded(word)), starts_(fold.StartBytesOf(folded_.at(0))), skipper_(BytesOf(starts_)), fold_(&fold) {}

// The characters are walked only as far as a place where the word's bytes stand (a
// place inside a double-byte character may compare alike but is no match), and
// only as far as the work allows: the rest of the way at the next look.
Looked CodePageWordFinder::Look(std::string_view line, std::size_t nameSize, FinderPlace& place,
                                std::size_t& work) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  return LookThrough(
      line, nameSize, folded_.size(), skipper_, place.pos, work, [&](std::size_t pos) { return starts_[bytes[pos]]; },
      [&](std::size_t pos, std::size_t allowance, std::size_t& extra) {
        if (!fold_->StartsWithFolded(line.substr(pos), folded_)) return Match::No;
        std::size_t& boundary = place.boundary;
        if (pos > nameSize && boundary <= nameSize) {  // the text begins after the "="
          boundary = nameSize + 1;
          place.previous = nameSize;
        }
        const std::size_t from = boundary;
        const std::size_t stop = pos - std::min(pos, boundary) > allowance ? boundary + allowance : pos;
        while (boundary < stop) {
          place.previous = boundary;
          boundary += fold_->IsLead(bytes[boundary]) && boundary + 1 < line.size() ? 2 : 1;
        }
        extra += boundary - from;
        if (boundary < pos) return Match::Later;
        return boundary == pos ? Match::Yes : Match::No;
      });
}

bool CodePageWordFinder::FoundIn(std::string_view text) const { return FoundWhole(*this, text); }

namespace {

std::vector<char16_t> EachOnce(const std::vector<char16_t>& units) {
  std::vector<char16_t> once;
  for (const char16_t unit : units) {
    if (std::find(once.begin(), once.end(), unit) == once.end()) once.push_back(unit);
  }
  return once;
}

}  // namespace

// The high surrogates of many pairs can be the same unit: each is held once, so that
// up to four different ones still let the text be skipped through.
Utf16WordFinder::Utf16WordFinder(std::u16string_view word, const Utf16CaseFold& fold)
    : folded_(fold.Folded(word)), starts_(EachOnce(fold.StartUnitsOf(folded_.at(0)))), skipper_(starts_), fold_(&fold) {
  for (const char16_t unit : starts_) lowBytes_[(unit & 0xFF) >> 6] |= std::uint64_t{1} << (unit & 63);
}

// The low half of a surrogate pair begins no character; StartsWithFolded sees that
// the word does not end inside one.
Looked Utf16WordFinder::Look(std::u16string_view line, std::size_t nameSize, FinderPlace& place,
                             std::size_t& work) const {
  return LookThrough(
      line, nameSize, folded_.size(), skipper_, place.pos, work,
      [&](std::size_t pos) {
        const char16_t unit = line[pos];
        return MayStartWith(unit) && !(IsLowSurrogate(unit) && pos > 0 && IsHighSurrogate(line[pos - 1]));
      },
      [&](std::size_t pos, std::size_t, std::size_t&) {
        return fold_->StartsWithFolded(line.substr(pos), folded_) ? Match::Yes : Match::No;
      });
}

bool Utf16WordFinder::FoundIn(std::u16string_view text) const { return FoundWhole(*this, text); }

}  // namespace tavrin
