#pragma once
// Finding snippets by words: the entries whose name or text holds every word of the
// field, letter case ignored through the list's own fold, a double-byte character of
// the code page or a surrogate pair only ever matched whole. The search runs over the
// list a slice of lines at a time, so the window can run it between messages, and
// holds what it found as positions in the list, best first: by how the words stand
// in the line (see Tier; where a word begins is word_start.h's rule), then by a
// usage score, then in list order. Portable.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/snippet_list.h"
#include "ui/finding/word_start.h"

namespace tavrin {

// The field's text cut into words at blanks (the ASCII blank, the tab and the
// ideographic space U+3000); repeated blanks make no empty words.
std::vector<std::u16string_view> SplitWords(std::u16string_view text);

// A score for each line, higher first among found entries of one tier; a line that is
// not in it scores 0.
using LineScores = std::unordered_map<std::uint32_t, double>;

class WordSearch {
 public:
  // More found entries than this are counted, not held.
  static constexpr std::size_t kDefaultCap = 5000;
  // The most words looked for, and the most different words of the field (told
  // apart as typed) taken: see the constructor.
  static constexpr std::size_t kMaxWords = 32;
  static constexpr std::size_t kMaxTypedWords = 256;
  // Advance's bound on work: none, and the one that keeps a call well under a
  // millisecond on a line of any length.
  static constexpr std::size_t kNoUnitBound = std::numeric_limits<std::size_t>::max();
  static constexpr std::size_t kUnitsPerStep = std::size_t{1} << 18;
  static constexpr std::uint32_t kNoLine = std::numeric_limits<std::uint32_t>::max();

  // How a found line holds the words looked for (see the constructor), best first.
  // A word begins a word of the line where one of its matches does (see
  // BeginsWord; the name and the text each begin one).
  enum class Tier : std::uint8_t {
    WordStartsInName,  // every word begins a word of the name
    InName,            // every word is in the name
    WordStarts,        // every word begins a word of the name or of the text
    Anywhere,          // every word is in the name or in the text
  };
  static constexpr std::size_t kTiers = 4;

  // Prepares the search of `list`, which must outlive it, for the words of
  // `fieldText`. A text without words, or with a word that a code-page list cannot
  // hold, finds nothing and is done at once. `scores`, when given, must outlive the
  // search and stay unchanged while it runs (a score that is not a number counts
  // as 0).
  //
  // Words that cannot change what is found are not looked for: a word typed again,
  // and a word that folds like another, or like a part of another that begins and
  // ends between its characters (wherever that one is found, so is this, in the
  // same part of the line). The field's words are taken in order, and a word that
  // holds words taken before takes their place. At most kMaxWords are looked for: a
  // further word that holds none of them is ignored, and so is every word after
  // the first kMaxTypedWords different ones. The words not looked for do not count
  // for the tier either: a word inside another ranks as that other one.
  WordSearch(const SnippetList& list, std::u16string_view fieldText, std::size_t cap = kDefaultCap,
             const LineScores* scores = nullptr);
  ~WordSearch();
  WordSearch(WordSearch&&) noexcept;
  WordSearch& operator=(WordSearch&&) noexcept;

  // Looks at up to `lines` further lines, and stops sooner once it has done about
  // `units` code units of work (bytes of a code-page list, UTF-16 units of a
  // Unicode list): each unit a word is run through counts, and each place where a
  // word is compared counts the word's length. A line that needs more is looked at
  // over several calls; a call for a line or more always gets on. True when the
  // search has reached the end of the list.
  bool Advance(std::size_t lines, std::size_t units = kNoUnitBound);
  bool Done() const;
  // Lines looked at to their end so far.
  std::size_t Scanned() const;
  // The words looked for, after the ones that change nothing are dropped.
  std::size_t WordsLookedFor() const;

  // The found entries held, in their order: by tier, then by score (higher first),
  // then by line. An entry found later takes its place among them, so rows move
  // down. At most `cap` are held, the best ones: an entry better than the last held
  // when the cap is reached pushes the last out (or the one before it when the last
  // is the kept line); a worse one is only counted.
  std::size_t Count() const;
  // The row's line and tier; kNoLine and Anywhere for a row beyond Count.
  std::uint32_t LineAt(std::size_t row) const;
  Tier TierAt(std::size_t row) const;
  // The row of a held line, found by a look through the rows.
  std::optional<std::size_t> RowOf(std::uint32_t line) const;
  // Changes whenever the held entries change.
  std::size_t Changes() const;
  // Entries found but not held, because of the cap.
  std::size_t Beyond() const;

  // The line the user has chosen among the found entries: once held, the cap never
  // pushes it out. One line at a time; kNoLine keeps none.
  void Keep(std::uint32_t line);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tavrin
