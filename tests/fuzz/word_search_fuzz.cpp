// The word search over random lists and fields, for a code-page list and a Unicode
// list, held against a slow search written the other way round: the whole name and
// text folded, the word tried at every character boundary, and the words that
// change nothing found the same way. Where no word is left out for the caps, it
// is also held against the slow search of every word of the field, and against
// the search of the field with its words repeated, in other letter case and cut
// by a character at either end. Input: a byte for the cap and the bound on a
// slice's work, a byte for the slices, the field's text, a NUL byte, then the
// list's bytes. A code-page list takes the bytes as they are (Shift-JIS lead
// bytes, and 0xFF standing for a character the code page cannot hold); a Unicode
// list takes each byte as a unit of a small alphabet that holds surrogate halves
// and letters with case.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "../support/utf16_bytes.h"
#include "fuzz_support.h"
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

struct Found {
  Hits names;
  Hits texts;
  std::size_t beyond = 0;
  bool operator==(const Found&) const = default;
};

// The lines of each group, then the cap applied to the whole result: the name
// entries first, the text entries in what room is left.
template <class Char>
Found SlowSearch(const tavrin::ListKind<Char>& kind, const std::vector<std::basic_string<Char>>& words,
                 std::size_t cap) {
  Found found;
  std::size_t names = 0;
  std::size_t texts = 0;
  for (std::size_t line = 0; line < kind.Names().size() && !words.empty(); ++line) {
    const auto name = kind.Names()[line];
    const auto whole = kind.Lines()[line];
    const bool hasText = name.size() < whole.size() && whole[name.size()] == Char('=');
    const auto text = hasText ? whole.substr(name.size() + 1) : decltype(whole)();
    bool inName = true;
    bool inLine = true;
    for (const auto& word : words) {
      const bool here = SlowFind(name, word, kind.CaseFold());
      inName = inName && here;
      inLine = inLine && (here || SlowFind(text, word, kind.CaseFold()));
    }
    if (!inLine) continue;
    (inName ? names : texts)++;
    if (inName && found.names.size() < cap) found.names.push_back(static_cast<std::uint32_t>(line));
    if (!inName) found.texts.push_back(static_cast<std::uint32_t>(line));
  }
  found.texts.resize(std::min(found.texts.size(), cap - found.names.size()));
  found.beyond = names + texts - found.names.size() - found.texts.size();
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

// Slices of 1 to 8 lines, or the rest of the list, as the slice byte's bits say;
// and as much work as `units` in each. With `keep`, the last text entry found by
// the first slice is kept.
Found SlicedSearch(const tavrin::SnippetList& list, std::u16string_view field, std::size_t cap, unsigned slices,
                   std::size_t units, bool keep = false) {
  tavrin::WordSearch search(list, field, cap);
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
    if (keep && round == 0 && !search.TextHits().empty()) kept = search.TextHits().back();
    search.Keep(kept);
  }
  const auto& texts = search.TextHits();
  Check(kept == tavrin::WordSearch::kNoLine || std::find(texts.begin(), texts.end(), kept) != texts.end(),
        "the kept line stays held");
  return {search.NameHits(), texts, search.Beyond()};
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

void CheckSearch(const tavrin::SnippetList& list, std::u16string_view field, std::size_t cap, unsigned slices,
                 std::size_t units) {
  const Found found = SlicedSearch(list, field, cap, slices, units);
  list.Visit([&](const auto& kind) {
    using Char = typename std::decay_t<decltype(kind)>::View::value_type;
    const Words<Char> words = WordsOf(field, kind);
    Check(found == SlowSearch(kind, words.lookedFor, cap), "the search agrees with the slow search");
    if (words.someLeftOut) return;
    Check(found == SlowSearch(kind, words.all, cap), "the dropped words change nothing");
    Check(found == SlicedSearch(list, WithWordsAgain<Char>(field), cap, slices, units),
          "words again, in other case or inside others change nothing");
  });
  const Found kept = SlicedSearch(list, field, cap, slices, units, true);
  Check(kept.names.size() + kept.texts.size() + kept.beyond == found.names.size() + found.texts.size() + found.beyond,
        "keeping a line changes no count of found entries");
  Check(std::includes(found.names.begin(), found.names.end(), kept.names.begin(), kept.names.end()),
        "keeping a line adds no name entry");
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
