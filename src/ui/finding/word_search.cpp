#include "ui/finding/word_search.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "ui/finding/word_finder.h"

namespace tavrin {

std::vector<std::u16string_view> SplitWords(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos <= text.size(); ++pos) {
    if (pos == text.size() || text[pos] == u' ' || text[pos] == u'\t' || text[pos] == u'\u3000') {
      if (pos > start) words.push_back(text.substr(start, pos - start));
      start = pos + 1;
    }
  }
  return words;
}

namespace {

enum class LineMatch { None, ByName, ByText };

// The part of a line that words are looked for in: its name and, after the "=" that
// ends it, its text. A line without one has an empty name and no text.
template <class Char>
std::basic_string_view<Char> Searched(std::basic_string_view<Char> line, std::size_t nameSize) {
  return nameSize < line.size() && line[nameSize] == Char('=') ? line : line.substr(0, nameSize);
}

std::optional<std::string> WordInList(std::u16string_view word, const ListKind<char>& kind) {
  return kind.System().conversion.toCodePage(word);
}

std::optional<std::u16string> WordInList(std::u16string_view word, const ListKind<char16_t>&) {
  return std::u16string(word);
}

// The words in the list's encoding, folded through its fold; nothing when one of
// them has no exact form there.
template <class Char>
std::vector<WordFinderOf<Char>> FindersFor(const std::vector<std::u16string_view>& words, const ListKind<Char>& kind) {
  std::vector<WordFinderOf<Char>> finders;
  for (const std::u16string_view word : words) {
    const auto inList = WordInList(word, kind);
    if (!inList || inList->empty()) return {};
    finders.emplace_back(*inList, kind.CaseFold());
  }
  return finders;
}

}  // namespace

struct WordSearch::State {
  const SnippetList* list = nullptr;
  std::size_t cap = 0;
  bool none = false;
  std::vector<CodePageWordFinder> codePageFinders;
  std::vector<Utf16WordFinder> unicodeFinders;
  // Where the search stands: the line, the word looked for in it, and where that
  // word's look through the line stands.
  struct Cursor {
    std::size_t line = 0;
    std::size_t word = 0;
    bool allInName = true;
    FinderPlace place;
  };
  Cursor cursor;
  std::vector<std::uint32_t> nameHits;
  std::vector<std::uint32_t> textHits;
  std::size_t beyond = 0;

  template <class Char>
  std::vector<WordFinderOf<Char>>& Finders() {
    if constexpr (std::is_same_v<Char, char>) {
      return codePageFinders;
    } else {
      return unicodeFinders;
    }
  }

  template <class Char>
  void Scan(const ListKind<Char>& kind, std::size_t end, std::size_t units);
  void Hold(LineMatch match, std::uint32_t line);
};

// Every word in the name, or every word in the name or the text: no word is looked
// for across the "=" between them. A word is looked for in the text only when the
// name lacks it, and the line is given up at the first word that both lack.
template <class Char>
void WordSearch::State::Scan(const ListKind<Char>& kind, std::size_t end, std::size_t units) {
  const auto& lines = kind.Lines();
  const NameColumn<Char> names = kind.Names();
  const WordFinderOf<Char>* const finders = Finders<Char>().data();
  const std::size_t wordCount = Finders<Char>().size();
  std::size_t line = cursor.line;
  std::size_t word = cursor.word;
  bool allInName = cursor.allInName;
  FinderPlace place = cursor.place;
  std::size_t work = std::max<std::size_t>(units, 1);
  for (; line < end && work > 0; ++line, word = 0, allInName = true) {
    const std::size_t nameSize = names[line].size();
    const auto searched = Searched(lines[line], nameSize);
    for (; word < wordCount; ++word) {
      Looked looked = finders[word].Look(searched, nameSize, place, work);
      while (looked == Looked::Paused && units == kNoUnitBound) {
        work = kNoUnitBound;
        looked = finders[word].Look(searched, nameSize, place, work);
      }
      if (looked == Looked::Paused) {
        cursor = {line, word, allInName, place};
        return;
      }
      place = {};
      if (looked == Looked::Absent) break;
      allInName = allInName && looked == Looked::InName;
    }
    if (word == wordCount) Hold(allInName ? LineMatch::ByName : LineMatch::ByText, static_cast<std::uint32_t>(line));
  }
  cursor = {line, word, allInName, place};
}

// A name entry found when the cap is reached takes the place of the last text entry.
void WordSearch::State::Hold(LineMatch match, std::uint32_t line) {
  const bool full = nameHits.size() + textHits.size() >= cap;
  if (!full) {
    (match == LineMatch::ByName ? nameHits : textHits).push_back(line);
    return;
  }
  ++beyond;
  if (match == LineMatch::ByName && !textHits.empty()) {
    textHits.pop_back();
    nameHits.push_back(line);
  }
}

WordSearch::WordSearch(const SnippetList& list, std::u16string_view fieldText, std::size_t cap)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.list = &list;
  s.cap = cap;
  const std::vector<std::u16string_view> words = SplitWords(fieldText);
  // An empty list is never searched, and makes no fold.
  if (words.empty() || list.Count() == 0) {
    s.none = true;
    return;
  }
  list.Visit([&s, &words](const auto& kind) {
    auto& finders = s.Finders<typename std::decay_t<decltype(kind)>::View::value_type>();
    finders = FindersFor(words, kind);
    s.none = finders.empty();
  });
}

WordSearch::~WordSearch() = default;
WordSearch::WordSearch(WordSearch&&) noexcept = default;
WordSearch& WordSearch::operator=(WordSearch&&) noexcept = default;

bool WordSearch::Done() const { return state_->none || state_->cursor.line >= state_->list->Count(); }
std::size_t WordSearch::Scanned() const { return state_->cursor.line; }
const std::vector<std::uint32_t>& WordSearch::NameHits() const { return state_->nameHits; }
const std::vector<std::uint32_t>& WordSearch::TextHits() const { return state_->textHits; }
std::size_t WordSearch::Beyond() const { return state_->beyond; }

bool WordSearch::Advance(std::size_t lines, std::size_t units) {
  if (Done()) return true;
  State& s = *state_;
  const std::size_t count = s.list->Count();
  const std::size_t end = lines >= count - s.cursor.line ? count : s.cursor.line + lines;
  s.list->Visit([&s, end, units](const auto& kind) { s.Scan(kind, end, units); });
  return Done();
}

}  // namespace tavrin
