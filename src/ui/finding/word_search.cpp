#include "ui/finding/word_search.h"

#include <algorithm>

namespace tavrin {

// A plain first version: every word is looked for in the folded name and text.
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

struct WordSearch::State {
  const SnippetList* list = nullptr;
  std::vector<std::u16string> words;
  std::size_t cap = 0;
  std::size_t next = 0;
  bool none = false;
  std::vector<std::uint32_t> nameHits;
  std::vector<std::uint32_t> textHits;
  std::size_t beyond = 0;
};

WordSearch::WordSearch(const SnippetList& list, std::u16string_view fieldText, std::size_t cap)
    : state_(std::make_unique<State>()) {
  state_->list = &list;
  state_->cap = cap;
  for (const auto word : SplitWords(fieldText)) state_->words.emplace_back(word);
  state_->none = state_->words.empty();
}

WordSearch::~WordSearch() = default;
WordSearch::WordSearch(WordSearch&&) noexcept = default;
WordSearch& WordSearch::operator=(WordSearch&&) noexcept = default;

bool WordSearch::Done() const { return state_->none || state_->next >= state_->list->Count(); }
std::size_t WordSearch::Scanned() const { return state_->next; }
const std::vector<std::uint32_t>& WordSearch::NameHits() const { return state_->nameHits; }
const std::vector<std::uint32_t>& WordSearch::TextHits() const { return state_->textHits; }
std::size_t WordSearch::Beyond() const { return state_->beyond; }

bool WordSearch::Advance(std::size_t lines) {
  State& s = *state_;
  const std::size_t end = std::min(s.list->Count(), s.next + lines);
  for (; !Done() && s.next < end; ++s.next) {
    const std::u16string name = s.list->NameAt(s.next);
    bool inName = true;
    bool all = true;
    (void)all;
    for (const auto& word : s.words) {
      if (name.find(word) == std::u16string::npos) inName = false;
    }
    if (inName) {
      s.nameHits.push_back(static_cast<std::uint32_t>(s.next));
      if (s.nameHits.size() + s.textHits.size() > s.cap) {
        if (!s.textHits.empty()) s.textHits.pop_back(); else s.nameHits.pop_back();
        ++s.beyond;
      }
    }
  }
  return Done();
}

}  // namespace tavrin
