#include "ui/finding/word_search.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Where a word was first found in a line, and whether a word of the line begins there.
struct FirstMatch {
  FinderPlace place;
  bool inName = false;
  bool beginsWord = false;
};

// A held entry; the tier is the vector it is in.
struct Held {
  double score = 0;
  std::uint32_t line = 0;
};

bool Before(const Held& a, const Held& b) { return a.score > b.score || (a.score == b.score && a.line < b.line); }

struct WordSearch::State {
  const SnippetList* list = nullptr;
  std::size_t cap = 0;
  const LineScores* scores = nullptr;
  bool none = false;
  std::vector<Word<char>> codePageWords;
  std::vector<Word<char16_t>> unicodeWords;
  std::optional<CodePageCharKinds> charKinds;
  // Where the search stands: the line; whether every word has been found in it and
  // the look is for the word starts that decide its tier (and whether every word is
  // in the name); the word looked for, and where its look through the line stands.
  struct Cursor {
    std::size_t line = 0;
    bool ranking = false;
    bool allInName = true;
    std::size_t word = 0;
    FinderPlace place;
  };
  Cursor cursor;
  std::vector<FirstMatch> firstMatches;  // one for each word, in the line looked at
  std::array<std::vector<Held>, kTiers> held;
  std::size_t heldCount = 0;
  std::size_t changes = 0;
  std::size_t beyond = 0;
  std::uint32_t kept = kNoLine;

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
  Cursor RankingFrom(std::size_t line) const;
  template <class Char>
  std::optional<Tier> Rank(std::basic_string_view<Char> searched, std::size_t nameSize, Cursor& at, std::size_t& work,
                           std::size_t units);
  void ToNextWordToRank(Cursor& at) const;
  bool BeginsWordAt(std::u16string_view line, const FinderPlace& place) const { return BeginsWord(line, place.pos); }
  bool BeginsWordAt(std::string_view line, const FinderPlace& place) const {
    return charKinds->BeginsWord(line, place.previous, place.pos);
  }

  bool Outranked(Tier best, std::uint32_t line) const;
  void Hold(Tier tier, std::uint32_t line);
  double ScoreOf(std::uint32_t line) const;
  std::size_t WorstTier() const;
  void DropWorstNotKept();
};

namespace {

// A look that a bound on work only pauses when there is one.
template <class Finder, class View>
Looked LookOnce(const Finder& finder, View line, std::size_t nameSize, FinderPlace& place, std::size_t& work,
                std::size_t units) {
  Looked looked = finder.Look(line, nameSize, place, work);
  while (looked == Looked::Paused && units == WordSearch::kNoUnitBound) {
    work = WordSearch::kNoUnitBound;
    looked = finder.Look(line, nameSize, place, work);
  }
  return looked;
}

}  // namespace

// A line is found when every word is in its name or its text: no word is looked for
// across the "=" between them. Each word's first match, in the name before the
// text, says whether it is in the name; the line is given up at the first word that
// it lacks. A found line is looked at further for its tier only when the cap could
// hold it: once the cap is full, a line that would be worse than the last held even
// in its best tier is only counted.
template <class Char>
void WordSearch::State::Scan(const ListKind<Char>& kind, std::size_t end, std::size_t units) {
  const auto& lines = kind.Lines();
  const NameColumn<Char> names = kind.Names();
  const Word<Char>* const words = Words<Char>().data();
  const std::size_t wordCount = Words<Char>().size();
  // The look for every word runs on plain locals, as most lines are given up there.
  std::size_t line = cursor.line;
  bool ranking = cursor.ranking;
  std::size_t word = ranking ? 0 : cursor.word;
  FinderPlace place = ranking ? FinderPlace{} : cursor.place;
  Cursor ranked = cursor;
  std::size_t work = std::max<std::size_t>(units, 1);
  for (; line < end && work > 0; ++line, word = 0, ranking = false) {
    const std::size_t nameSize = names[line].size();
    const auto searched = Searched(lines[line], nameSize);
    if (!ranking) {
      for (; word < wordCount; ++word) {
        const Looked looked = LookOnce(words[word].finder, searched, nameSize, place, work, units);
        if (looked == Looked::Paused) {
          cursor = {line, false, true, word, place};
          return;
        }
        if (looked == Looked::Absent) break;
        firstMatches[word] = {place, looked == Looked::InName, BeginsWordAt(searched, place)};
        place = {};
      }
      place = {};
      if (word < wordCount) continue;
      ranked = RankingFrom(line);
      if (Outranked(ranked.allInName ? Tier::WordStartsInName : Tier::WordStarts, static_cast<std::uint32_t>(line))) {
        ++beyond;
        continue;
      }
    }
    const std::optional<Tier> tier = Rank(searched, nameSize, ranked, work, units);
    if (!tier) {
      cursor = ranked;
      return;
    }
    Hold(*tier, static_cast<std::uint32_t>(line));
  }
  cursor = {line, false, true, word, place};
}

// Every word found in the line: the look for the word starts begins.
WordSearch::State::Cursor WordSearch::State::RankingFrom(std::size_t line) const {
  Cursor at;
  at.line = line;
  at.ranking = true;
  at.allInName = std::all_of(firstMatches.begin(), firstMatches.end(), [](const FirstMatch& m) { return m.inName; });
  ToNextWordToRank(at);
  return at;
}

void WordSearch::State::ToNextWordToRank(Cursor& at) const {
  while (at.word < firstMatches.size() && firstMatches[at.word].beginsWord) ++at.word;
  if (at.word == firstMatches.size()) return;
  at.place = firstMatches[at.word].place;
  ++at.place.pos;
}

// A word whose first match begins no word is looked for further, at the next
// matches, until one begins a word: in the name alone when every word is in the
// name (the text cannot change the tier then), in the whole line otherwise. The
// first word that begins none decides the tier. Nothing while the work ran out.
template <class Char>
std::optional<WordSearch::Tier> WordSearch::State::Rank(std::basic_string_view<Char> searched, std::size_t nameSize,
                                                        Cursor& at, std::size_t& work, std::size_t units) {
  const std::vector<Word<Char>>& words = Words<Char>();
  const auto looked = at.allInName ? searched.substr(0, nameSize) : searched;
  for (; at.word < words.size(); ++at.word, ToNextWordToRank(at)) {
    for (;;) {
      const Looked next = LookOnce(words[at.word].finder, looked, nameSize, at.place, work, units);
      if (next == Looked::Paused) return std::nullopt;
      if (next == Looked::Absent) return at.allInName ? Tier::InName : Tier::Anywhere;
      if (BeginsWordAt(looked, at.place)) break;
      ++at.place.pos;
    }
  }
  return at.allInName ? Tier::WordStartsInName : Tier::WordStarts;
}

// A line found after some others may be better than they are: it takes its place
// among them, and at the cap the worst goes (never the kept line). A line of a tier
// worse than every held one is counted at the cap without its score.
bool WordSearch::State::Outranked(Tier best, std::uint32_t line) const {
  if (heldCount < cap) return false;
  if (heldCount == 0) return true;
  const auto t = static_cast<std::size_t>(best);
  const std::size_t worst = WorstTier();
  return t > worst || (t == worst && !Before({ScoreOf(line), line}, held[t].back()));
}

void WordSearch::State::Hold(Tier tier, std::uint32_t line) {
  const auto t = static_cast<std::size_t>(tier);
  const bool full = heldCount >= cap;
  if (full) {
    ++beyond;
    if (heldCount == 0 || t > WorstTier()) return;
  }
  const Held entry{ScoreOf(line), line};
  std::vector<Held>& group = held[t];
  if (full && t == WorstTier() && !Before(entry, group.back())) return;
  group.insert(std::upper_bound(group.begin(), group.end(), entry, Before), entry);
  ++heldCount;
  ++changes;
  if (full) DropWorstNotKept();
}

double WordSearch::State::ScoreOf(std::uint32_t line) const {
  if (!scores) return 0;
  const auto found = scores->find(line);
  return found == scores->end() || std::isnan(found->second) ? 0 : found->second;
}

std::size_t WordSearch::State::WorstTier() const {
  std::size_t t = kTiers - 1;
  while (t > 0 && held[t].empty()) --t;
  return t;
}

void WordSearch::State::DropWorstNotKept() {
  std::size_t t = WorstTier();
  std::vector<Held>* group = &held[t];
  auto dropped = group->end() - 1;
  if (dropped->line == kept) {
    if (dropped == group->begin()) {
      while (held[--t].empty()) {
      }
      group = &held[t];
      dropped = group->end();
    }
    --dropped;
  }
  group->erase(dropped);
  --heldCount;
}

WordSearch::WordSearch(const SnippetList& list, std::u16string_view fieldText, std::size_t cap,
                       const LineScores* scores)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.list = &list;
  s.cap = cap;
  s.scores = scores;
  // An empty list is never searched, and makes no fold.
  if (list.Count() == 0) {
    s.none = true;
    return;
  }
  list.Visit([&s, fieldText](const auto& kind) {
    using Char = typename std::decay_t<decltype(kind)>::View::value_type;
    auto& words = s.Words<Char>();
    words = WordsFor(fieldText, kind);
    s.none = words.empty();
    s.firstMatches.resize(words.size());
    if constexpr (std::is_same_v<Char, char>)
      s.charKinds.emplace(kind.System().isLead, kind.System().conversion.toUtf16);
  });
}

WordSearch::~WordSearch() = default;
WordSearch::WordSearch(WordSearch&&) noexcept = default;
WordSearch& WordSearch::operator=(WordSearch&&) noexcept = default;

bool WordSearch::Done() const { return state_->none || state_->cursor.line >= state_->list->Count(); }
std::size_t WordSearch::Scanned() const { return state_->cursor.line; }
std::size_t WordSearch::WordsLookedFor() const { return state_->codePageWords.size() + state_->unicodeWords.size(); }
std::size_t WordSearch::Count() const { return state_->heldCount; }
std::size_t WordSearch::Changes() const { return state_->changes; }
std::size_t WordSearch::Beyond() const { return state_->beyond; }
void WordSearch::Keep(std::uint32_t line) { state_->kept = line; }

std::uint32_t WordSearch::LineAt(std::size_t row) const {
  for (const std::vector<Held>& group : state_->held) {
    if (row < group.size()) return group[row].line;
    row -= group.size();
  }
  return kNoLine;
}

WordSearch::Tier WordSearch::TierAt(std::size_t row) const {
  std::size_t t = 0;
  for (; t + 1 < kTiers && row >= state_->held[t].size(); ++t) row -= state_->held[t].size();
  return static_cast<Tier>(t);
}

std::optional<std::size_t> WordSearch::RowOf(std::uint32_t line) const {
  std::size_t row = 0;
  for (const std::vector<Held>& group : state_->held) {
    for (const Held& entry : group) {
      if (entry.line == line) return row;
      ++row;
    }
  }
  return std::nullopt;
}

bool WordSearch::Advance(std::size_t lines, std::size_t units) {
  if (Done()) return true;
  State& s = *state_;
  const std::size_t count = s.list->Count();
  const std::size_t end = lines >= count - s.cursor.line ? count : s.cursor.line + lines;
  s.list->Visit([&s, end, units](const auto& kind) { s.Scan(kind, end, units); });
  return Done();
}

}  // namespace tavrin
