#pragma once
// Which snippet text the preview tip shows: exactly the text that Enter would insert
// for the field's text, or nothing. Enter inserts the text of the first line whose
// name equals the field's text; the tip takes the drop-down's current entry for that
// line when the two agree, and never searches the list for it.
//
// The current entry is that first line
// - when the completion made it current and the field still holds what it wrote:
//   no entry before it begins with the typed prefix, so none has the same name;
// - otherwise (Up, Down, PageUp, PageDown, a choice in the open list) when its name
//   equals the field's text and no line before it has an equal name. A later line
//   may share a name in other letter case (sig=A, then SIG=B: Down onto SIG puts SIG
//   in the field, and Enter inserts A), so the lines before the current entry are
//   looked at, one byte each for most lines: the byte after where a name as long as
//   the field's text would end must be the "=". At most kPreviewLookBack lines are
//   looked at (about a millisecond where every name has the field's length and its
//   first letters); an entry further down, reached that way, shows nothing.
// Names compare through the completion's case fold; the current entry's own name is
// also held against Enter's comparison. Written once for every character type: the
// lines of a code-page list and the fold of its bytes, or those of a UTF-16 list.
// Portable.
#include <cstddef>
#include <string_view>
#include <vector>

namespace tavrin {

constexpr int kPreviewLookBack = 1 << 16;

template <class Char>
struct PreviewQueryOf {
  std::basic_string_view<Char> FieldText;
  int CurrentEntry = -1;  // the drop-down's current entry; -1: none
  // The entry that the completion last made current and the field's text that it
  // wrote with it; -1: none yet.
  int CompletedEntry = -1;
  std::basic_string_view<Char> CompletedText;
};
using PreviewQuery = PreviewQueryOf<char>;

namespace preview_detail {

template <class Char, class Fold>
bool HoldsEquals(std::basic_string_view<Char> text, const Fold& fold) {
  if constexpr (sizeof(Char) == 1) {
    for (std::size_t pos = 0; pos < text.size();) {
      if (text[pos] == '=') return true;
      pos += fold.IsLead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
    }
    return false;
  } else {
    return text.find(Char('=')) != text.npos;  // no unit of a surrogate pair is "="
  }
}

// True when the line's name folds to foldedName. Characters fold to characters of the
// same length, and the fold of a name holds no "=", so the line's first "=" then
// stands exactly where foldedName ends.
template <class Char, class Fold>
bool NameFoldsTo(std::basic_string_view<Char> line, std::basic_string_view<Char> foldedName, const Fold& fold) {
  const std::size_t size = foldedName.size();
  return line.size() > size && line[size] == Char('=') && fold.StartsWithFolded(line, foldedName);
}

}  // namespace preview_detail

// The current entry's text when Enter would insert it, else empty (also for an empty
// text). The views view `lines`. fold: the completion's case fold; equals: Enter's own
// comparison of names.
template <class Char, class Fold, class Equals>
std::basic_string_view<Char> PreviewSnippetText(const std::vector<std::basic_string_view<Char>>& lines,
                                                const PreviewQueryOf<Char>& query, const Fold& fold, Equals equals,
                                                int lookBack = kPreviewLookBack) {
  using View = std::basic_string_view<Char>;
  const int current = query.CurrentEntry;
  const View field = query.FieldText;
  if (current < 0 || static_cast<std::size_t>(current) >= lines.size()) return {};
  if (preview_detail::HoldsEquals(field, fold)) return {};  // no name holds an "="
  const auto folded = fold.Folded(field);
  const View foldedField(folded.data(), folded.size());
  const View line = lines[static_cast<std::size_t>(current)];
  if (!preview_detail::NameFoldsTo(line, foldedField, fold) || !equals(line.substr(0, field.size()), field)) return {};
  const bool completed = query.CompletedEntry == current && query.CompletedText == field;
  if (!completed) {
    if (current > lookBack) return {};
    for (int earlier = 0; earlier < current; ++earlier) {
      if (preview_detail::NameFoldsTo(lines[static_cast<std::size_t>(earlier)], foldedField, fold)) return {};
    }
  }
  return line.substr(field.size() + 1);
}

}  // namespace tavrin
