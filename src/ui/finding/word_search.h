#pragma once
// Finding snippets by words: the entries whose name or text holds every word of the
// field, letter case ignored through the list's own fold, a double-byte character of
// the code page or a surrogate pair only ever matched whole. The search runs over the
// list a slice of lines at a time, so the window can run it between messages, and
// holds what it found as positions in the list. Portable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/snippet_list.h"

namespace tavrin {

// The field's text cut into words at blanks (the ASCII blank, the tab and the
// ideographic space U+3000); repeated blanks make no empty words.
std::vector<std::u16string_view> SplitWords(std::u16string_view text);

class WordSearch {
 public:
  // More found entries than this are counted, not held.
  static constexpr std::size_t kDefaultCap = 5000;

  // Prepares the search of `list`, which must outlive it, for the words of
  // `fieldText`. A text without words, or with a word that a code-page list cannot
  // hold, finds nothing and is done at once.
  WordSearch(const SnippetList& list, std::u16string_view fieldText, std::size_t cap = kDefaultCap);
  ~WordSearch();
  WordSearch(WordSearch&&) noexcept;
  WordSearch& operator=(WordSearch&&) noexcept;

  // Looks at up to `lines` further lines; true when the search has reached the end
  // of the list.
  bool Advance(std::size_t lines);
  bool Done() const;
  // Lines looked at so far.
  std::size_t Scanned() const;

  // The found entries, in their order: first the lines whose name holds every word,
  // then the lines where some word is only in the text; each group in list order.
  // Together they hold at most `cap` entries: an entry of the first group found
  // when the cap is reached pushes the last of the second group out.
  const std::vector<std::uint32_t>& NameHits() const;
  const std::vector<std::uint32_t>& TextHits() const;
  // Entries found but not held, because of the cap.
  std::size_t Beyond() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tavrin
