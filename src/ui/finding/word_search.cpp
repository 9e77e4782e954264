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

// A word in the list's encoding, and its finder.
template <class Char>
struct Word {
  std::basic_string<Char> text;
  WordFinderOf<Char> finder;
};

// Takes `word` among `taken` unless it adds nothing. Where a word is found, so is
// every word its finder finds in it: a character folds to one of the same length
// and kind, so the characters that match the one hold those that match the other.
// Once `taken` is full, a word inside a taken one is left out as is any other that
// holds none of them.
template <class Char>
void Take(Word<Char> word, std::vector<Word<Char>>& taken) {
  if (taken.size() < WordSearch::kMaxWords) {
    for (const Word<Char>& other : taken) {
      if (word.finder.FoundIn(other.text)) return;
    }
  }
  for (std::size_t i = taken.size(); i-- > 0;) {
    if (taken[i].finder.FoundIn(word.text)) taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (taken.size() < WordSearch::kMaxWords) taken.push_back(std::move(word));
}

// The field's different words as typed, in its order: the first kMaxTypedWords.
std::vector<std::u16string_view> DifferentWords(std::u16string_view fieldText) {
  std::vector<std::u16string_view> different;
  std::vector<std::u16string_view> sorted;
  for (const std::u16string_view word : SplitWords(fieldText)) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), word);
    if (at != sorted.end() && *at == word) continue;
    if (different.size() == WordSearch::kMaxTypedWords) break;
    sorted.insert(at, word);
    different.push_back(word);
  }
  return different;
}

// The words to look for, in the list's encoding; nothing when one of them has no
// exact form there.
template <class Char>
std::vector<Word<Char>> WordsFor(std::u16string_view fieldText, const ListKind<Char>& kind) {
  std::vector<Word<Char>> taken;
  for (const std::u16string_view word : DifferentWords(fieldText)) {
    auto inList = WordInList(word, kind);
    if (!inList || inList->empty()) return {};
    WordFinderOf<Char> finder(*inList, kind.CaseFold());
    Take(Word<Char>{std::move(*inList), std::move(finder)}, taken);
  }
  return taken;
}

}  // namespace

struct WordSearch::State {
  const SnippetList* list = nullptr;
  std::size_t cap = 0;
  bool none = false;
  std::vector<Word<char>> codePageWords;
  std::vector<Word<char16_t>> unicodeWords;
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
  std::vector<Word<Char>>& Words() {
    if constexpr (std::is_same_v<Char, char>) {
      return codePageWords;
    } else {
      return unicodeWords;
    }
  }

  template <class Char>
  void Scan(const ListKind<Char>& kind, std::size_t end, std::size_t units);
  void Hold(LineMatch match, std::uint32_t line);
  std::uint32_t kept = kNoLine;
};

// Every word in the name, or every word in the name or the text: no word is looked
// for across the "=" between them. A word is looked for in the text only when the
// name lacks it, and the line is given up at the first word that both lack.
template <class Char>
void WordSearch::State::Scan(const ListKind<Char>& kind, std::size_t end, std::size_t units) {
  const auto& lines = kind.Lines();
  const NameColumn<Char> names = kind.Names();
  const Word<Char>* const words = Words<Char>().data();
  const std::size_t wordCount = Words<Char>().size();
  std::size_t line = cursor.line;
  std::size_t word = cursor.word;
  bool allInName = cursor.allInName;
  FinderPlace place = cursor.place;
  std::size_t work = std::max<std::size_t>(units, 1);
  for (; line < end && work > 0; ++line, word = 0, allInName = true) {
    const std::size_t nameSize = names[line].size();
    const auto searched = Searched(lines[line], nameSize);
    for (; word < wordCount; ++word) {
      Looked looked = words[word].finder.Look(searched, nameSize, place, work);
      while (looked == Looked::Paused && units == kNoUnitBound) {
        work = kNoUnitBound;
        looked = words[word].finder.Look(searched, nameSize, place, work);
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

// A name entry found when the cap is reached takes the place of the last text entry
// that the user has not chosen.
void WordSearch::State::Hold(LineMatch match, std::uint32_t line) {
  const bool full = nameHits.size() + textHits.size() >= cap;
  if (!full) {
    (match == LineMatch::ByName ? nameHits : textHits).push_back(line);
    return;
  }
  ++beyond;
  if (match != LineMatch::ByName || textHits.empty()) return;
  auto dropped = textHits.end() - 1;
  if (*dropped == kept) {
    if (dropped == textHits.begin()) return;
    --dropped;
  }
  textHits.erase(dropped);
  nameHits.push_back(line);
}

WordSearch::WordSearch(const SnippetList& list, std::u16string_view fieldText, std::size_t cap)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.list = &list;
  s.cap = cap;
  // An empty list is never searched, and makes no fold.
  if (list.Count() == 0) {
    s.none = true;
    return;
  }
  list.Visit([&s, fieldText](const auto& kind) {
    auto& words = s.Words<typename std::decay_t<decltype(kind)>::View::value_type>();
    words = WordsFor(fieldText, kind);
    s.none = words.empty();
  });
}

WordSearch::~WordSearch() = default;
WordSearch::WordSearch(WordSearch&&) noexcept = default;
WordSearch& WordSearch::operator=(WordSearch&&) noexcept = default;

bool WordSearch::Done() const { return state_->none || state_->cursor.line >= state_->list->Count(); }
std::size_t WordSearch::Scanned() const { return state_->cursor.line; }
std::size_t WordSearch::WordsLookedFor() const { return state_->codePageWords.size() + state_->unicodeWords.size(); }
const std::vector<std::uint32_t>& WordSearch::NameHits() const { return state_->nameHits; }
const std::vector<std::uint32_t>& WordSearch::TextHits() const { return state_->textHits; }
std::size_t WordSearch::Beyond() const { return state_->beyond; }
void WordSearch::Keep(std::uint32_t line) { state_->kept = line; }

bool WordSearch::Advance(std::size_t lines, std::size_t units) {
  if (Done()) return true;
  State& s = *state_;
  const std::size_t count = s.list->Count();
  const std::size_t end = lines >= count - s.cursor.line ? count : s.cursor.line + lines;
  s.list->Visit([&s, end, units](const auto& kind) { s.Scan(kind, end, units); });
  return Done();
}

}  // namespace tavrin
