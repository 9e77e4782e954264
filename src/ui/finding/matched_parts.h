#pragma once
// Where the field's words stand in a found row's shown text, so that the row can draw
// them in a stronger face and the user sees why the entry was found: every place where
// a word matches, compared through the list's own fold, on whole characters only (a
// double-byte character of the code page, a surrogate pair). Only the start of a long
// text is looked at: a row cannot show more. Portable.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/snippet_list.h"

namespace tavrin {

struct ShownPart {
  std::size_t Start = 0;
  std::size_t Length = 0;
  friend bool operator==(const ShownPart&, const ShownPart&) = default;
};

class MatchMarker {
 public:
  // The units of a shown text that are looked at.
  static constexpr std::size_t kLookedAt = 1024;

  // Marks nothing.
  MatchMarker() = default;
  // The words of `fieldText` as the search takes them (the first WordSearch::kMaxWords
  // different ones), in the fold of `list`, which must outlive the marker.
  MatchMarker(const SnippetList& list, std::u16string_view fieldText);

  // The matched parts of `shown`, a text as a row shows it, in order; parts that
  // touch or overlap are joined.
  std::vector<ShownPart> PartsOf(std::u16string_view shown) const;

 private:
  const SnippetList* list_ = nullptr;
  std::vector<std::u16string> unicodeWords_;  // folded, for a Unicode list
  std::vector<std::string> codePageWords_;    // folded bytes, for a code-page list
};

}  // namespace tavrin
