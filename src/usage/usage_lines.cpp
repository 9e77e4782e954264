#include "usage/usage_lines.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/unicode_text.h"

namespace tavrin {
namespace {

// UTF-16 as UTF-8; nothing for a lone surrogate, which has no UTF-8 form.
std::optional<std::string> Utf8Of(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size() * 3);
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    char32_t c = text[pos];
    if (IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
      c = CodePointOfPair(text[pos], text[pos + 1]);
      ++pos;
    } else if (IsHighSurrogate(text[pos]) || IsLowSurrogate(text[pos])) {
      return std::nullopt;
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | c >> 6);
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | c >> 12);
      utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | c >> 18);
      utf8 += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

// A kept name is well-formed UTF-8: every sequence decodes.
std::u16string Utf16Of(std::string_view utf8) {
  std::u16string text(utf8.size(), u'\0');
  const std::size_t units = DecodeUtf8(utf8, text.data(), text.size(), false);
  text.resize(units == std::string_view::npos ? 0 : units);
  return text;
}

// A name of the list in UTF-8, exactly: a code-page name must come back from UTF-16
// as the same bytes.
std::optional<std::string> Utf8NameOf(std::u16string_view name, const ListSystem&) { return Utf8Of(name); }

std::optional<std::string> Utf8NameOf(std::string_view name, const ListSystem& system) {
  const std::u16string text = system.conversion.toUtf16(name);
  const std::optional<std::string> back = system.conversion.toCodePage(text);
  if (!back || *back != name) return std::nullopt;
  return Utf8Of(text);
}

// A kept name as the list would hold it; nothing when a code-page list cannot.
std::optional<std::u16string> ListNameOf(std::string_view utf8, const ListKind<char16_t>&) { return Utf16Of(utf8); }

std::optional<std::string> ListNameOf(std::string_view utf8, const ListKind<char>& kind) {
  return kind.System().conversion.toCodePage(Utf16Of(utf8));
}

// A hash of a name that names equal by fold share, worked out unit by unit through a
// table of each unit's fold (filled as units are met): most lines are turned away by
// it, and only the rest are folded whole and looked up. A character of more than one
// unit (a double-byte character of the code page, a surrogate pair) goes in as one
// mark, not by its fold: two names equal by fold have characters of the same lengths
// in the same places.
template <class Char>
class FoldHash {
 public:
  using Unsigned = std::make_unsigned_t<Char>;

  explicit FoldHash(const FoldOf<Char>& fold) : fold_(fold), folds_(std::size_t{1} << (8 * sizeof(Char)), kUnknown) {
    for (std::size_t unit = 0; unit < folds_.size(); ++unit) {
      if (StartsLongCharacter(static_cast<Char>(unit))) folds_[unit] = kLongCharacter;
    }
  }

  std::uint64_t Of(std::basic_string_view<Char> name) {
    std::uint64_t hash = name.size();
    for (std::size_t pos = 0; pos < name.size(); ++pos) {
      std::uint16_t folded = folds_[static_cast<Unsigned>(name[pos])];
      if (folded == kUnknown) folded = Learn(name[pos]);
      // The trail byte of a double-byte character goes with it.
      if constexpr (sizeof(Char) == 1) pos += folded == kLongCharacter && pos + 1 < name.size();
      hash = (hash << 7 | hash >> 57) ^ folded;
    }
    return hash * 0x9E3779B97F4A7C15u;
  }

 private:
  // Surrogates: no other unit folds to one.
  static constexpr std::uint16_t kUnknown = 0xDFFF;
  static constexpr std::uint16_t kLongCharacter = 0xD800;

  bool StartsLongCharacter(Char unit) const {
    if constexpr (sizeof(Char) == 1) {
      return fold_.IsLead(static_cast<Unsigned>(unit));
    } else {
      return IsHighSurrogate(unit) || IsLowSurrogate(unit);
    }
  }

  std::uint16_t Learn(Char unit) {
    const std::basic_string<Char> folded = fold_.Folded(std::basic_string_view<Char>(&unit, 1));
    return folds_[static_cast<Unsigned>(unit)] = static_cast<Unsigned>(folded[0]);
  }

  const FoldOf<Char>& fold_;
  std::vector<std::uint16_t> folds_;
};

// The kept names of one list, folded, with what each occurrence of each scores; and
// the bits of their hashes, for a quick look whether a line's name may be one of them.
template <class Char>
class KeptNames {
 public:
  using Folded = std::basic_string<Char>;
  using View = std::basic_string_view<Char>;

  KeptNames(const UsageMemory& memory, const ListKind<Char>& kind, std::int64_t now)
      : fold_(kind.CaseFold()), hash_(fold_), hashBits_(kHashBits, false) {
    for (const UsageEntry& entry : memory.Entries()) {
      const auto name = ListNameOf(entry.Key.Name, kind);
      if (!name) continue;
      if (name->size() >= lengths_.size()) lengths_.resize(name->size() + 1, false);
      lengths_[name->size()] = true;
      hashBits_[BitOf(hash_.Of(*name))] = true;
      names_[fold_.Folded(*name)].scores.emplace_back(entry.Key.Occurrence, UsageScore(entry, now));
    }
  }

  bool Empty() const { return names_.empty(); }

  // Adds the scores of the entries that name this line, which comes after the lines
  // already seen.
  void See(View name, std::uint32_t line, UsageScores& scores) {
    if (name.size() >= lengths_.size() || !lengths_[name.size()] || !hashBits_[BitOf(hash_.Of(name))]) return;
    const auto found = names_.find(fold_.Folded(name));
    if (found == names_.end()) return;
    const std::uint32_t occurrence = found->second.seen++;
    for (const auto& [kept, score] : found->second.scores) {
      if (kept == occurrence) scores[line] += score;
    }
  }

 private:
  static constexpr std::size_t kHashBits = std::size_t{1} << 16;  // 1,000 names set under 2% of them
  static std::size_t BitOf(std::uint64_t hash) { return static_cast<std::size_t>(hash >> 48); }

  struct Name {
    std::vector<std::pair<std::uint32_t, double>> scores;  // occurrence, score
    std::uint32_t seen = 0;                                // lines of this name so far
  };

  const FoldOf<Char>& fold_;
  FoldHash<Char> hash_;
  std::vector<bool> lengths_;
  std::vector<bool> hashBits_;
  std::unordered_map<Folded, Name> names_;
};

template <class Char>
UsageScores ScoresIn(const UsageMemory& memory, const ListKind<Char>& kind, std::int64_t now) {
  UsageScores scores;
  const NameColumn<Char> names = kind.Names();
  if (memory.Entries().empty() || names.size() == 0) return scores;  // no fold is made for nothing
  KeptNames<Char> kept(memory, kind, now);
  if (kept.Empty()) return scores;
  for (std::size_t line = 0; line < names.size(); ++line)
    kept.See(names[line], static_cast<std::uint32_t>(line), scores);
  return scores;
}

template <class Char>
std::optional<UsageKey> KeyIn(const ListKind<Char>& kind, std::uint32_t line) {
  const NameColumn<Char> names = kind.Names();
  if (line >= names.size()) return std::nullopt;
  const std::basic_string_view<Char> name = names[line];
  std::optional<std::string> utf8 = Utf8NameOf(name, kind.System());
  if (!utf8 || !UsageMemory::CanKeep(*utf8)) return std::nullopt;
  const auto& fold = kind.CaseFold();
  const std::basic_string<Char> folded = fold.Folded(name);
  std::uint32_t occurrence = 0;
  for (std::uint32_t earlier = 0; earlier < line; ++earlier) {
    const std::basic_string_view<Char> other = names[earlier];
    if (other.size() == name.size() && fold.StartsWithFolded(other, folded)) ++occurrence;
  }
  return UsageKey{std::move(*utf8), occurrence};
}

}  // namespace

UsageScores UsageScoresOf(const UsageMemory& memory, const SnippetList& list, std::int64_t now) {
  return list.Visit([&](const auto& kind) { return ScoresIn(memory, kind, now); });
}

std::optional<UsageKey> UsageKeyOf(const SnippetList& list, std::uint32_t line) {
  return list.Visit([&](const auto& kind) { return KeyIn(kind, line); });
}

}  // namespace tavrin
