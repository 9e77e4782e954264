#include "files/snippet_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/text_walk.h"

namespace tavrin {
namespace {

// A line cut at its first "=", found by characters so that the second byte of a
// double-byte character is never taken for one.
template <class Char>
struct NameSplit {
  bool hasEquals = false;
  std::basic_string_view<Char> name;
  std::basic_string_view<Char> text;
};

// Where the line's first "=" is. Only a byte of 0x80 and above can begin a
// double-byte character, so a line that has none before its first "=" byte needs no
// walk by characters.
std::size_t FirstEquals(std::string_view line, const CodePageWalk& walk) {
  const std::size_t pos = line.find('=');
  if (pos == std::string_view::npos) return pos;
  for (std::size_t i = 0; i < pos; ++i) {
    if (static_cast<unsigned char>(line[i]) >= 0x80) return FindFirstChar(line, '=', walk.isLead);
  }
  return pos;
}

// No unit of a surrogate pair is ever "=".
std::size_t FirstEquals(std::u16string_view line, const Utf16Walk&) { return line.find(u'='); }

template <class Char, class Walk>
NameSplit<Char> SplitAtFirstEquals(std::basic_string_view<Char> line, const Walk& walk) {
  const std::size_t pos = FirstEquals(line, walk);
  if (pos == std::basic_string_view<Char>::npos) return {};
  return {true, line.substr(0, pos), line.substr(pos + 1)};
}

// Where the line starting at begin ends: at its first CR, LF or NUL, or at end.
// Eight bytes (four UTF-16 units) are tested at once for a character below 0x0E, the
// only ones that can be one of these; a large list is cut at several times the speed
// of a plain loop.
template <class Char>
const Char* LineEnd(const Char* begin, const Char* end) {
  constexpr std::ptrdiff_t kPerWord = 8 / sizeof(Char);
  constexpr std::uint64_t kOnes = sizeof(Char) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
  constexpr std::uint64_t kHighBits = kOnes << (8 * sizeof(Char) - 1);
  const Char* pos = begin;
  for (; end - pos >= kPerWord; pos += kPerWord) {
    std::uint64_t word;
    std::memcpy(&word, pos, sizeof word);
    if (((word - kOnes * 0x0E) & ~word & kHighBits) != 0) break;
  }
  for (; pos < end; ++pos) {
    if (*pos == Char('\r') || *pos == Char('\n') || *pos == Char('\0')) return pos;
  }
  return end;
}

// Calls take(line) for each line of text: a line ends at CR, at LF or at CR LF, and a
// break at the very end starts no further line. A NUL ends the text.
template <class Char, class TakeLine>
void ForEachLine(std::basic_string_view<Char> text, TakeLine take) {
  const Char* pos = text.data();
  const Char* const end = pos + text.size();
  while (pos < end && *pos != Char('\0')) {
    const Char* lineEnd = LineEnd(pos, end);
    take(std::basic_string_view<Char>(pos, static_cast<std::size_t>(lineEnd - pos)));
    if (lineEnd < end && *lineEnd == Char('\0')) return;
    pos = lineEnd;
    if (pos < end && *pos == Char('\r')) ++pos;
    if (pos < end && *pos == Char('\n')) ++pos;
  }
}

std::size_t CountLineFeeds(std::string_view text) {
  std::size_t count = 0;
  const char* const end = text.data() + text.size();
  for (const char* pos = text.data();
       (pos = static_cast<const char*>(std::memchr(pos, '\n', static_cast<std::size_t>(end - pos)))); ++pos) {
    ++count;
  }
  return count;
}

std::size_t CountLineFeeds(std::u16string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
}

template <class Char>
BasicSnippetList<Char> CutLines(std::shared_ptr<const Char[]> text, std::size_t size) {
  BasicSnippetList<Char> list;
  list.Text = std::move(text);
  if (size == 0) return list;
  const std::basic_string_view<Char> view(list.Text.get(), size);
  // Room for a line per LF spares a large list its reallocations and their peaks.
  list.Lines.reserve(CountLineFeeds(view) + 1);
  ForEachLine(view, [&list](std::basic_string_view<Char> line) { list.Lines.push_back(line); });
  return list;
}

template <class Char, class Walk>
std::vector<std::basic_string_view<Char>> NamesOf(const BasicSnippetList<Char>& list, const Walk& walk) {
  std::vector<std::basic_string_view<Char>> names;
  names.reserve(list.Lines.size());
  for (const std::basic_string_view<Char> line : list.Lines) names.push_back(SplitAtFirstEquals(line, walk).name);
  return names;
}

// The text is taken after the matching line's own "=", not after as many characters
// as the typed name has: a locale comparison may find names of different lengths
// equal, and cutting by the typed length would then hand out a mangled text.
template <class Char, class Walk, class Equals>
std::basic_string<Char> LookUp(const BasicSnippetList<Char>& list, std::basic_string_view<Char> name, const Walk& walk,
                               Equals equals) {
  for (const std::basic_string_view<Char> line : list.Lines) {
    const NameSplit<Char> split = SplitAtFirstEquals(line, walk);
    if (split.hasEquals && equals(split.name, name)) return std::basic_string<Char>(split.text);
  }
  return {};
}

std::shared_ptr<const char[]> CopyOf(std::string_view bytes) {
  std::shared_ptr<char[]> copy(new char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

}  // namespace

SnippetList CutIntoLines(std::shared_ptr<const char[]> bytes, std::size_t size) {
  SnippetList list;
  static_cast<BasicSnippetList<char>&>(list) = CutLines(std::move(bytes), size);
  return list;
}

SnippetList CutIntoLines(std::string_view bytes) { return CutIntoLines(CopyOf(bytes), bytes.size()); }

SnippetList ReadSnippetList(std::shared_ptr<const char[]> bytes, std::size_t size) {
  ListText text = DecodeListText(std::string_view(bytes.get(), size));
  if (text.Encoding == ListEncoding::CodePage) return CutIntoLines(std::move(bytes), size);
  SnippetList list;
  list.Encoding = text.Encoding;
  list.Unicode = CutLines(std::move(text.Units), text.Size);
  return list;
}

SnippetList ReadSnippetList(std::string_view bytes) { return ReadSnippetList(CopyOf(bytes), bytes.size()); }

std::vector<std::string_view> SnippetNames(const BasicSnippetList<char>& list, LeadByteTest isLead) {
  return NamesOf(list, CodePageWalk{isLead});
}

std::vector<std::u16string_view> SnippetNames(const UnicodeSnippetList& list) { return NamesOf(list, Utf16Walk{}); }

std::string LookUpSnippet(const BasicSnippetList<char>& list, std::string_view name, LeadByteTest isLead,
                          CaseInsensitiveEquals equals) {
  return LookUp(list, name, CodePageWalk{isLead}, equals);
}

std::u16string LookUpSnippet(const UnicodeSnippetList& list, std::u16string_view name,
                             Utf16CaseInsensitiveEquals equals) {
  return LookUp(list, name, Utf16Walk{}, equals);
}

}  // namespace tavrin
