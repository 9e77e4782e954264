#include "files/snippet_list.h"

#include <cstdint>
#include <cstring>

namespace tavrin {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// A line cut at its first "=", found by characters so that the second byte of a
// double-byte character is never taken for one.
struct NameSplit {
  bool hasEquals = false;
  std::string_view name;
  std::string_view text;
};

// Where the line's first "=" is. Only a byte of 0x80 and above can begin a
// double-byte character, so a line that has none before its first "=" byte needs no
// walk by characters.
std::size_t FirstEquals(std::string_view line, LeadByteTest isLead) {
  const std::size_t pos = line.find('=');
  if (pos == std::string_view::npos) return pos;
  for (std::size_t i = 0; i < pos; ++i) {
    if (static_cast<unsigned char>(line[i]) >= 0x80) return FindFirstChar(line, '=', isLead);
  }
  return pos;
}

NameSplit SplitAtFirstEquals(std::string_view line, LeadByteTest isLead) {
  const std::size_t pos = FirstEquals(line, isLead);
  if (pos == std::string_view::npos) return {};
  return {true, line.substr(0, pos), line.substr(pos + 1)};
}

// Where the line starting at begin ends: at its first CR, LF or NUL, or at end.
// Eight bytes are tested at once for one below 0x0E, the only ones that can be one
// of these; a large list is cut at several times the speed of a byte loop.
const char* LineEnd(const char* begin, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const char* pos = begin;
  for (; end - pos >= 8; pos += 8) {
    std::uint64_t word;
    std::memcpy(&word, pos, sizeof word);
    if (((word - kOnes * 0x0E) & ~word & kHighBits) != 0) break;
  }
  for (; pos < end; ++pos) {
    if (*pos == kCr || *pos == kLf || *pos == '\0') return pos;
  }
  return end;
}

// Calls take(line) for each line of text: a line ends at CR, at LF or at CR LF, and a
// break at the very end starts no further line. A NUL byte ends the text.
template <class TakeLine>
void ForEachLine(std::string_view text, TakeLine take) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  while (pos < end && *pos != '\0') {
    const char* lineEnd = LineEnd(pos, end);
    take(std::string_view(pos, static_cast<std::size_t>(lineEnd - pos)));
    if (lineEnd < end && *lineEnd == '\0') return;
    pos = lineEnd;
    if (pos < end && *pos == kCr) ++pos;
    if (pos < end && *pos == kLf) ++pos;
  }
}

}  // namespace

SnippetList CutIntoLines(std::shared_ptr<const char[]> bytes, std::size_t size) {
  SnippetList list;
  list.Bytes = std::move(bytes);
  if (size == 0) return list;
  const std::string_view text(list.Bytes.get(), size);
  // Room for a line per LF spares a large list its reallocations and their peaks.
  std::size_t breaks = 0;
  for (const char* pos = text.data(); (pos = static_cast<const char*>(std::memchr(
                                           pos, kLf, static_cast<std::size_t>(text.data() + text.size() - pos))));
       ++pos) {
    ++breaks;
  }
  list.Lines.reserve(breaks + 1);
  ForEachLine(text, [&list](std::string_view line) { list.Lines.push_back(line); });
  return list;
}

SnippetList CutIntoLines(std::string_view bytes) {
  std::shared_ptr<char[]> copy(new char[bytes.size() + 1]);
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return CutIntoLines(std::move(copy), bytes.size());
}

std::vector<std::string_view> SnippetNames(const SnippetList& list, LeadByteTest isLead) {
  std::vector<std::string_view> names;
  names.reserve(list.Lines.size());
  for (const std::string_view line : list.Lines) names.push_back(SplitAtFirstEquals(line, isLead).name);
  return names;
}

// The text is taken after the matching line's own "=", not after as many bytes as
// the typed name has: a locale comparison may find names of different byte lengths
// equal, and cutting by the typed length would then hand out a mangled text.
std::string LookUpSnippet(const SnippetList& list, std::string_view name, LeadByteTest isLead,
                          CaseInsensitiveEquals equals) {
  for (const std::string_view line : list.Lines) {
    const NameSplit split = SplitAtFirstEquals(line, isLead);
    if (split.hasEquals && equals(split.name, name)) return std::string(split.text);
  }
  return {};
}

}  // namespace tavrin
