#include "ui/finding/matched_parts.h"

#include <algorithm>

#include "common/unicode_text.h"
#include "ui/finding/word_search.h"

namespace tavrin {
namespace {

// Marks each place of `word` in `folded` that begins at a character's start and ends
// at one, `starts` telling where characters begin (one more entry than units).
template <class Char>
void MarkWord(std::basic_string_view<Char> folded, std::basic_string_view<Char> word, const std::vector<bool>& starts,
              std::vector<bool>& marked) {
  for (std::size_t pos = folded.find(word); pos != folded.npos; pos = folded.find(word, pos + 1)) {
    const std::size_t end = pos + word.size();
    if (!starts[pos] || !starts[end]) continue;
    std::fill(marked.begin() + static_cast<std::ptrdiff_t>(pos), marked.begin() + static_cast<std::ptrdiff_t>(end),
              true);
  }
}

// The runs of marked units, each given by its first unit and its end through `unitOf`.
std::vector<ShownPart> Runs(const std::vector<bool>& marked, const std::vector<std::size_t>& unitOf) {
  std::vector<ShownPart> parts;
  for (std::size_t pos = 0; pos < marked.size();) {
    if (!marked[pos]) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < marked.size() && marked[pos]) ++pos;
    parts.push_back({unitOf[start], unitOf[pos] - unitOf[start]});
  }
  return parts;
}

std::vector<std::size_t> Identity(std::size_t size) {
  std::vector<std::size_t> units(size + 1);
  for (std::size_t unit = 0; unit <= size; ++unit) units[unit] = unit;
  return units;
}

}  // namespace

MatchMarker::MatchMarker(const SnippetList& list, std::u16string_view fieldText) : list_(&list) {
  std::vector<std::u16string_view> words;
  for (const std::u16string_view word : SplitWords(fieldText)) {
    if (words.size() == WordSearch::kMaxWords) break;
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  list.Visit([&](const auto& kind) {
    using Char = typename std::decay_t<decltype(kind)>::View::value_type;
    for (const std::u16string_view word : words) {
      if constexpr (std::is_same_v<Char, char16_t>) {
        unicodeWords_.push_back(kind.CaseFold().Folded(word));
      } else if (const auto bytes = kind.System().conversion.toCodePage(word); bytes && !bytes->empty()) {
        codePageWords_.push_back(kind.CaseFold().Folded(*bytes));
      }
    }
  });
}

std::vector<ShownPart> MatchMarker::PartsOf(std::u16string_view shown) const {
  if (!list_ || (unicodeWords_.empty() && codePageWords_.empty())) return {};
  shown = shown.substr(0, kLookedAt);
  return list_->Visit([&](const auto& kind) -> std::vector<ShownPart> {
    using Char = typename std::decay_t<decltype(kind)>::View::value_type;
    if constexpr (std::is_same_v<Char, char16_t>) {
      const std::u16string folded = kind.CaseFold().Folded(shown);
      std::vector<bool> starts(shown.size() + 1, true);
      for (std::size_t unit = 1; unit < shown.size(); ++unit) {
        starts[unit] = !(IsLowSurrogate(shown[unit]) && IsHighSurrogate(shown[unit - 1]));
      }
      std::vector<bool> marked(shown.size(), false);
      for (const auto& word : unicodeWords_) MarkWord<char16_t>(folded, word, starts, marked);
      return Runs(marked, Identity(shown.size()));
    } else {
      // The shown text in the code page, a character at a time, so that each byte is
      // known to come from its unit; a character the code page lacks matches nothing.
      std::string bytes;
      std::vector<bool> starts;
      std::vector<std::size_t> unitOf;
      for (std::size_t unit = 0; unit < shown.size();) {
        const std::size_t length = Utf16CharLengthAt(shown, unit);
        const auto character = kind.System().conversion.toCodePage(shown.substr(unit, length));
        const std::string_view converted = character && !character->empty() ? *character : std::string_view("\0", 1);
        for (std::size_t b = 0; b < converted.size(); ++b) {
          starts.push_back(b == 0);
          unitOf.push_back(unit);
        }
        bytes += converted;
        unit += length;
      }
      starts.push_back(true);
      unitOf.push_back(shown.size());
      // A byte that the walk by lead bytes finds inside a character begins none.
      for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
        if (CharLengthAt(bytes, pos, kind.System().isLead) == 2) starts[++pos] = false;
      }
      const std::string folded = kind.CaseFold().Folded(bytes);
      std::vector<bool> marked(bytes.size(), false);
      for (const auto& word : codePageWords_) MarkWord<char>(folded, word, starts, marked);
      return Runs(marked, unitOf);
    }
  });
}

}  // namespace tavrin
