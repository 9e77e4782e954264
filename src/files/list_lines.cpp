#include "files/list_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavrin {
namespace {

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

}  // namespace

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

template CodePageSnippetList CutLines<char>(std::shared_ptr<const char[]>, std::size_t);
template UnicodeSnippetList CutLines<char16_t>(std::shared_ptr<const char16_t[]>, std::size_t);

std::shared_ptr<const char[]> SharedCopy(std::string_view bytes) {
  std::shared_ptr<char[]> copy(new char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

CodePageSnippetList CutIntoLines(std::shared_ptr<const char[]> bytes, std::size_t size) {
  return CutLines(std::move(bytes), size);
}

CodePageSnippetList CutIntoLines(std::string_view bytes) { return CutIntoLines(SharedCopy(bytes), bytes.size()); }

}  // namespace tavrin
