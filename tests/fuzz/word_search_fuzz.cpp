// The word search over random lists and fields, for a code-page list and a Unicode
// list, held against a slow search written the other way round: the whole name and
// text folded, the word tried at every character boundary. Input: a byte for the
// cap, a byte for the slices, the field's text, a NUL byte, then the list's bytes.
// A code-page list takes the bytes as they are (Shift-JIS lead bytes, and 0xFF
// standing for a character the code page cannot hold); a Unicode list takes each
// byte as a unit of a small alphabet that holds surrogate halves and letters with case.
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

template <class Char>
std::vector<std::basic_string<Char>> FoldedWords(std::u16string_view field, const tavrin::ListKind<Char>& kind) {
  std::vector<std::basic_string<Char>> words;
  for (const auto word : tavrin::SplitWords(field)) {
    const auto inList = WordInList(word, kind);
    if (!inList) return {};
    words.push_back(kind.CaseFold().Folded(*inList));
  }
  return words;
}

// Slices of 1 to 8 lines, or the rest of the list, as the slice byte's bits say.
Found SlicedSearch(const tavrin::SnippetList& list, std::u16string_view field, std::size_t cap, unsigned slices) {
  tavrin::WordSearch search(list, field, cap);
  for (unsigned round = 0; !search.Done(); ++round) {
    const unsigned bits = (slices >> (round % 8)) & 0x7;
    const std::size_t slice = bits == 0x7 ? tavrin::kEveryLine : bits + 1;
    const std::size_t before = search.Scanned();
    const bool done = search.Advance(slice);
    Check(done == search.Done(), "Advance says whether the search is done");
    Check(search.Scanned() - before <= slice && search.Scanned() <= list.Count(), "a slice looks at no more lines");
    Check(done || search.Scanned() - before == slice, "a slice short of the end looks at all its lines");
  }
  return {search.NameHits(), search.TextHits(), search.Beyond()};
}

void CheckSearch(const tavrin::SnippetList& list, std::u16string_view field, std::size_t cap, unsigned slices) {
  const Found found = SlicedSearch(list, field, cap, slices);
  list.Visit([&](const auto& kind) {
    Check(found == SlowSearch(kind, FoldedWords(field, kind), cap), "the search agrees with the slow search");
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t cap = data[0] >= 0xF0 ? tavrin::WordSearch::kDefaultCap : data[0] % 8;
  const unsigned slices = data[1];
  const std::string_view input = tavrin::fuzz::AsText(data + 2, size - 2);
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::string_view field = input.substr(0, split);
  const std::string_view bytes = input.substr(std::min(split + 1, input.size()));

  const tavrin::SnippetList codePage(tavrin::ListKind<char>(tavrin::CutIntoLines(bytes), System()));
  CheckSearch(codePage, tavrin::testing::BytesAsUnits(field), cap, slices);

  const tavrin::SnippetList unicode =
      tavrin::ReadSnippetList(tavrin::testing::Utf16Bytes(AsAlphabet(bytes), false), System());
  Check(tavrin::testing::KindOf<char16_t>(unicode) != nullptr, "a list behind a byte-order mark is in Unicode");
  CheckSearch(unicode, AsAlphabet(field), cap, slices);
  return 0;
}
