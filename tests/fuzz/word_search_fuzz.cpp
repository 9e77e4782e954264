// The word search over random lists and fields, for a code-page list and a Unicode
// list, held against a slow search written the other way round: the whole line
// folded, the word tried at every character boundary, where a word of the line
// begins worked out for every character, the lines sorted whole by tier, score and
// line and the best of them held; and the words that change nothing found the same
// way. Where no word is left out for the caps, the same lines are found as by the
// slow search of every word of the field, and the same rows as by the search of
// the field with its words repeated, in other letter case and cut by a character
// at either end. A line kept from the cap stays among the best of the others.
// Input: a byte for the cap and the bound on a slice's work, a byte for the slices
// and the scores, the field's text, a NUL byte, then the list's bytes. A code-page list takes the bytes as they are
// (Shift-JIS lead bytes, and 0xFF standing for a character the code page cannot hold); a Unicode list takes each byte
// as a unit of a small alphabet that holds surrogate halves and letters with case.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "../support/utf16_bytes.h"
#include "common/unicode_text.h"
#include "fuzz_support.h"
#include "ui/finding/matched_parts.h"
#include "ui/finding/word_search.h"

namespace {

using tavrin::fuzz::Check;
using Hits = std::vector<std::uint32_t>;

// Bytes below 0x80 stand for themselves; the others for units that make the hard cases.
constexpr std::array<char16_t, 16> kAlphabet = {
    0xD83D, 0xDE00, 0xDE01, 0xD801,    0xDC00, 0xDC28, 0xD842, 0xDFB7,
    u'Ａ',  u'ａ',  u'ß',   u'\u3000', u'表',  u'Ä',   u'ä',   0xFFFF,
};

std::u16string AsAlphabet(std::string_view bytes) {
  std::u16string units;
  for (const char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    units += byte < 0x80 ? static_cast<char16_t>(byte) : kAlphabet[byte % kAlphabet.size()];
  }
  return units;
}

std::optional<std::string> ToCodePage(std::u16string_view units) {
  if (units.find(u'\xFF') != units.npos) return std::nullopt;
  return tavrin::testing::UnitsAsBytes(units);
}

std::shared_ptr<const tavrin::ListSystem> System() {
  static const auto system = [] {
    tavrin::ListSystem made = *tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte);
    made.conversion = {ToCodePage, tavrin::testing::BytesAsUnits};
    made.unicodeFold = [] {
      static const auto fold = std::make_shared<const tavrin::Utf16CaseFold>(
          tavrin::Utf16CaseFold::FromSystem({tavrin::testing::TestLowerCase, [](auto, auto) { return true; }}));
      return fold;
    };
    return std::make_shared<const tavrin::ListSystem>(std::move(made));
  }();
  return system;
}

std::size_t LengthAt(std::string_view text, std::size_t pos) {
  return tavrin::CharLengthAt(text, pos, tavrin::IsShiftJisLeadByte);
}
std::size_t LengthAt(std::u16string_view text, std::size_t pos) { return tavrin::Utf16CharLengthAt(text, pos); }

// Where the text's characters begin, and its end.
template <class Char>
std::vector<bool> Boundaries(std::basic_string_view<Char> text) {
  std::vector<bool> boundary(text.size() + 1);
  for (std::size_t pos = 0; pos < text.size(); pos += LengthAt(text, pos)) boundary[pos] = true;
  boundary[text.size()] = true;
  return boundary;
}

template <class Char, class Fold>
bool SlowFind(std::basic_string_view<Char> text, const std::basic_string<Char>& foldedWord, const Fold& fold) {
  const std::basic_string<Char> folded = fold.Folded(text);
  const std::vector<bool> boundary = Boundaries(text);
  for (std::size_t pos = 0; pos + foldedWord.size() <= text.size(); ++pos) {
    if (boundary[pos] && boundary[pos + foldedWord.size()] && folded.compare(pos, foldedWord.size(), foldedWord) == 0) {
      return true;
    }
  }
  return false;
}

using Tier = tavrin::WordSearch::Tier;

struct Row {
  std::uint32_t line = 0;
  Tier tier = Tier::Anywhere;
  bool operator==(const Row&) const = default;
};

struct Found {
  std::vector<Row> rows;
  std::size_t beyond = 0;
  bool operator==(const Found&) const = default;
};

// Scores of 1 to 3 for some lines, and one that is no number (which counts as 0).
tavrin::LineScores ScoresFor(std::size_t lines, unsigned seed) {
  tavrin::LineScores scores;
  for (std::uint32_t line = 0; line < lines; ++line) {
    const unsigned value = (line * 3 + seed) % 5;
    if (value == 4) scores[line] = std::numeric_limits<double>::quiet_NaN();
    if (value > 0 && value < 4) scores[line] = value;
  }
  return scores;
}

double ScoreOf(const tavrin::LineScores& scores, std::uint32_t line) {
  const auto found = scores.find(line);
  return found == scores.end() || std::isnan(found->second) ? 0 : found->second;
}

// The kind of each character, as the system's conversion gives it: a lead byte
// alone at the end is no character of the code page.
tavrin::CharKind KindOf(std::string_view character) {
  if (character.size() == 1 && tavrin::IsShiftJisLeadByte(static_cast<unsigned char>(character[0]))) {
    return tavrin::CharKind::Other;
  }
  return tavrin::KindOfCharacter(tavrin::testing::BytesAsUnits(character).at(0));
}

tavrin::CharKind KindOf(std::u16string_view character) {
  if (character.size() == 1) return tavrin::KindOfCharacter(character[0]);
  return tavrin::KindOfCharacter(0x10000 + ((character[0] - 0xD800u) << 10) + (character[1] - 0xDC00u));
}

// Where the line's words begin: at each character's start, from the kinds of the
// characters.
template <class Char>
std::vector<bool> WordStarts(std::basic_string_view<Char> line) {
  std::vector<bool> starts(line.size() + 1);
  std::optional<tavrin::CharKind> before;
  for (std::size_t pos = 0; pos < line.size(); pos += LengthAt(line, pos)) {
    const tavrin::CharKind at = KindOf(line.substr(pos, LengthAt(line, pos)));
    starts[pos] = !before || tavrin::BeginsWordAfter(*before, at);
    before = at;
  }
  return starts;
}

// How a line holds the words, if it holds them all: each word tried at every
// character boundary, wholly in the name or wholly in the text.
template <class Char, class Fold>
std::optional<Tier> SlowTier(std::basic_string_view<Char> name, std::basic_string_view<Char> line,
                             const std::vector<std::basic_string<Char>>& words, const Fold& fold) {
  const std::basic_string<Char> folded = fold.Folded(line);
  const std::vector<bool> boundary = Boundaries(line);
  const std::vector<bool> starts = WordStarts(line);
  bool allInName = true;
  bool allStartInName = true;
  bool allStart = true;
  for (const auto& word : words) {
    bool inName = false;
    bool inLine = false;
    bool startInName = false;
    bool start = false;
    for (std::size_t pos = 0; pos + word.size() <= line.size(); ++pos) {
      const bool whole = boundary[pos] && boundary[pos + word.size()] && folded.compare(pos, word.size(), word) == 0;
      const bool named = pos + word.size() <= name.size();
      if (!whole || !(named || pos > name.size())) continue;
      inLine = true;
      inName = inName || named;
      startInName = startInName || (named && starts[pos]);
      start = start || starts[pos];
    }
    if (!inLine) return std::nullopt;
    allInName = allInName && inName;
    allStartInName = allStartInName && startInName;
    allStart = allStart && start;
  }
  if (allInName) return allStartInName ? Tier::WordStartsInName : Tier::InName;
  return allStart ? Tier::WordStarts : Tier::Anywhere;
}

bool Before(const Row& a, const Row& b, const tavrin::LineScores& scores) {
  if (a.tier != b.tier) return a.tier < b.tier;
  const double scoreA = ScoreOf(scores, a.line);
  const double scoreB = ScoreOf(scores, b.line);
  return scoreA != scoreB ? scoreA > scoreB : a.line < b.line;
}

// Every found line in order, before the cap.
template <class Char>
std::vector<Row> SlowSearch(const tavrin::ListKind<Char>& kind, const std::vector<std::basic_string<Char>>& words,
                            const tavrin::LineScores& scores) {
  std::vector<Row> rows;
  for (std::size_t line = 0; line < kind.Names().size() && !words.empty(); ++line) {
    const auto name = kind.Names()[line];
    const auto whole = kind.Lines()[line];
    const bool hasText = name.size() < whole.size() && whole[name.size()] == Char('=');
    if (const auto tier = SlowTier(name, hasText ? whole : name, words, kind.CaseFold())) {
      rows.push_back({static_cast<std::uint32_t>(line), *tier});
    }
  }
  std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return Before(a, b, scores); });
  return rows;
}

// The best `cap` of them; with a kept line among them, that line and the best of
// the others.
Found Capped(const std::vector<Row>& rows, std::size_t cap, std::uint32_t kept, const tavrin::LineScores& scores) {
  const auto keptAt = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.line == kept; });
  const bool keeps = keptAt != rows.end() && cap > 0;
  Found found;
  for (const Row& row : rows) {
    if (found.rows.size() + keeps < cap && row.line != kept) found.rows.push_back(row);
  }
  if (keeps) {
    const auto before = [&](const Row& a, const Row& b) { return Before(a, b, scores); };
    found.rows.insert(std::upper_bound(found.rows.begin(), found.rows.end(), *keptAt, before), *keptAt);
  }
  found.beyond = rows.size() - found.rows.size();
  return found;
}

std::optional<std::string> WordInList(std::u16string_view word, const tavrin::ListKind<char>&) {
  return ToCodePage(word);
}
std::optional<std::u16string> WordInList(std::u16string_view word, const tavrin::ListKind<char16_t>&) {
  return std::u16string(word);
}

// The field's different words folded, and the words the search is to look for,
// taken as its header says, with whether the caps left some out; nothing when one
// of the words has no form in the list.
template <class Char>
struct Words {
  std::vector<std::basic_string<Char>> all;
  std::vector<std::basic_string<Char>> lookedFor;
  bool someLeftOut = false;
};

template <class Char>
Words<Char> WordsOf(std::u16string_view field, const tavrin::ListKind<Char>& kind) {
  struct Taken {
    std::basic_string<Char> text;
    std::basic_string<Char> folded;
  };
  const auto inside = [&](const Taken& inner, const Taken& outer) {
    return SlowFind(std::basic_string_view<Char>(outer.text), inner.folded, kind.CaseFold());
  };
  Words<Char> words;
  std::vector<std::u16string_view> typed;
  std::vector<Taken> taken;
  for (const auto word : tavrin::SplitWords(field)) {
    if (std::find(typed.begin(), typed.end(), word) != typed.end()) continue;
    if (typed.size() == tavrin::WordSearch::kMaxTypedWords) {
      words.someLeftOut = true;
      break;
    }
    typed.push_back(word);
    const auto inList = WordInList(word, kind);
    if (!inList) return {};
    const Taken next{*inList, kind.CaseFold().Folded(*inList)};
    words.all.push_back(next.folded);
    if (std::any_of(taken.begin(), taken.end(), [&](const Taken& other) { return inside(next, other); })) continue;
    std::erase_if(taken, [&](const Taken& other) { return inside(other, next); });
    if (taken.size() < tavrin::WordSearch::kMaxWords) {
      taken.push_back(next);
    } else {
      words.someLeftOut = true;
    }
  }
  for (const Taken& word : taken) words.lookedFor.push_back(word.folded);
  return words;
}

struct Sliced {
  Found found;
  std::uint32_t kept = tavrin::WordSearch::kNoLine;
};

// Slices of 1 to 8 lines, or the rest of the list, as the slice byte's bits say;
// and as much work as `units` in each. With `keep`, the last row held after the
// first slice is kept.
Sliced SlicedSearch(const tavrin::SnippetList& list, std::u16string_view field, std::size_t cap, unsigned slices,
                    std::size_t units, const tavrin::LineScores& scores, bool keep = false) {
  tavrin::WordSearch search(list, field, cap, &scores);
  std::uint32_t kept = tavrin::WordSearch::kNoLine;
  for (unsigned round = 0; !search.Done(); ++round) {
    const unsigned bits = (slices >> (round % 8)) & 0x7;
    const std::size_t slice = bits == 0x7 ? tavrin::kEveryLine : bits + 1;
    const std::size_t before = search.Scanned();
    const bool done = search.Advance(slice, units);
    Check(done == search.Done(), "Advance says whether the search is done");
    Check(search.Scanned() - before <= slice && search.Scanned() <= list.Count(), "a slice looks at no more lines");
    Check(done || search.Scanned() - before == slice || units != tavrin::WordSearch::kNoUnitBound,
          "a slice short of the end without a bound on its work looks at all its lines");
    if (keep && round == 0 && search.Count() > 0) kept = search.LineAt(search.Count() - 1);
    search.Keep(kept);
  }
  Sliced sliced;
  for (std::size_t row = 0; row < search.Count(); ++row) {
    sliced.found.rows.push_back({search.LineAt(row), search.TierAt(row)});
    Check(row == 0 || Before(sliced.found.rows[row - 1], sliced.found.rows[row], scores),
          "the rows are in order of tier, score and line");
  }
  Check(search.Count() <= cap, "at most the cap is held");
  Check(search.LineAt(search.Count()) == tavrin::WordSearch::kNoLine, "no line beyond the rows");
  Check(kept == tavrin::WordSearch::kNoLine || search.RowOf(kept).has_value(), "the kept line stays held");
  Check(!search.RowOf(kept) || search.LineAt(*search.RowOf(kept)) == kept, "a line's row holds it");
  sliced.found.beyond = search.Beyond();
  sliced.kept = kept;
  return sliced;
}

// The field's words again, in other letter case, and without their first or last
// character: none of them changes what is found. The field's units are those of
// the list, one each.
template <class Char>
std::u16string WithWordsAgain(std::u16string_view field) {
  std::u16string again(field);
  for (const auto word : tavrin::SplitWords(field)) {
    const std::basic_string<Char> inList(word.begin(), word.end());
    std::u16string otherCase(word);
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < inList.size(); pos += LengthAt(std::basic_string_view<Char>(inList), pos)) {
      last = pos;
      char16_t& unit = otherCase[pos];
      const bool single = LengthAt(std::basic_string_view<Char>(inList), pos) == 1;
      if (single && ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'))) unit ^= 0x20;
    }
    const std::size_t first = LengthAt(std::basic_string_view<Char>(inList), 0);
    for (const auto piece : {word, std::u16string_view(otherCase), word.substr(first), word.substr(0, last)}) {
      again += u" ";
      again += piece;
    }
  }
  return again;
}

std::vector<std::uint32_t> SortedLines(const std::vector<Row>& rows) {
  std::vector<std::uint32_t> lines;
  for (const Row& row : rows) lines.push_back(row.line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The parts a row marks lie in order inside its name, apart, never splitting a
// surrogate pair; a name that holds every word shows some.
void CheckMarks(const tavrin::SnippetList& list, std::u16string_view field, const tavrin::WordSearch& search) {
  const tavrin::MatchMarker marker(list, field);
  for (std::size_t row = 0; row < search.Count(); ++row) {
    const std::u16string name = list.NameAt(search.LineAt(row));
    const auto parts = marker.PartsOf(name);
    std::size_t end = 0;
    for (const tavrin::ShownPart& part : parts) {
      Check(part.Length > 0 && (part.Start > end || (end == 0 && part.Start == 0)), "marked parts apart, in order");
      end = part.Start + part.Length;
      Check(end <= name.size(), "a marked part inside the name");
      Check(!tavrin::IsLowSurrogate(name[part.Start]) || !tavrin::IsHighSurrogate(name[part.Start - 1]),
            "a marked part begins on a character");
      Check(end == name.size() || !tavrin::IsLowSurrogate(name[end]) || !tavrin::IsHighSurrogate(name[end - 1]),
            "a marked part ends on a character");
    }
    const auto tier = search.TierAt(row);
    const bool inName = tier == tavrin::WordSearch::Tier::WordStartsInName || tier == tavrin::WordSearch::Tier::InName;
    if (inName && name.size() < tavrin::MatchMarker::kLookedAt)
      Check(!parts.empty(), "a name holding the words shows them");
  }
}

void CheckSearch(const tavrin::SnippetList& list, std::u16string_view field, std::size_t cap, unsigned slices,
                 std::size_t units) {
  const tavrin::LineScores scores = ScoresFor(list.Count(), slices);
  const Found found = SlicedSearch(list, field, cap, slices, units, scores).found;
  const Sliced kept = SlicedSearch(list, field, cap, slices, units, scores, true);
  {
    tavrin::WordSearch search(list, field, cap, &scores);
    while (!search.Advance(tavrin::kEveryLine)) {
    }
    CheckMarks(list, field, search);
  }
  list.Visit([&](const auto& kind) {
    using Char = typename std::decay_t<decltype(kind)>::View::value_type;
    const Words<Char> words = WordsOf(field, kind);
    const std::vector<Row> slow = SlowSearch(kind, words.lookedFor, scores);
    Check(found == Capped(slow, cap, tavrin::WordSearch::kNoLine, scores), "the search agrees with the slow search");
    Check(kept.found == Capped(slow, cap, kept.kept, scores), "a kept line stays, with the best of the others");
    if (words.someLeftOut) return;
    Check(SortedLines(slow) == SortedLines(SlowSearch(kind, words.all, scores)),
          "the dropped words change no line found");
    Check(found == SlicedSearch(list, WithWordsAgain<Char>(field), cap, slices, units, scores).found,
          "words again, in other case or inside others change nothing");
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t cap = data[0] >= 0xF0 ? tavrin::WordSearch::kDefaultCap : data[0] % 8;
  const unsigned bound = (data[0] >> 3) & 0x7;
  const std::size_t units = bound == 0 ? tavrin::WordSearch::kNoUnitBound : std::size_t{1} << (2 * bound - 2);
  const unsigned slices = data[1];
  const std::string_view input = tavrin::fuzz::AsText(data + 2, size - 2);
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::string_view field = input.substr(0, split);
  const std::string_view bytes = input.substr(std::min(split + 1, input.size()));

  const tavrin::SnippetList codePage(tavrin::ListKind<char>(tavrin::CutIntoLines(bytes), System()));
  CheckSearch(codePage, tavrin::testing::BytesAsUnits(field), cap, slices, units);

  const tavrin::SnippetList unicode =
      tavrin::ReadSnippetList(tavrin::testing::Utf16Bytes(AsAlphabet(bytes), false), System());
  Check(tavrin::testing::KindOf<char16_t>(unicode) != nullptr, "a list behind a byte-order mark is in Unicode");
  CheckSearch(unicode, AsAlphabet(field), cap, slices, units);
  return 0;
}
