#include "files/snippet_list.h"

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

NameSplit SplitAtFirstEquals(std::string_view line, LeadByteTest isLead) {
  const std::size_t pos = FindFirstChar(line, '=', isLead);
  if (pos == std::string_view::npos) return {};
  return {true, line.substr(0, pos), line.substr(pos + 1)};
}

// Calls take(line) for each line of text, which holds no NUL: a line ends at CR, at
// LF or at CR LF, and a break at the very end starts no further line.
template <class TakeLine>
void ForEachLine(std::string_view text, TakeLine take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != kCr && text[end] != kLf) ++end;
    take(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == kCr) ++pos;
    if (pos < text.size() && text[pos] == kLf) ++pos;
  }
}

}  // namespace

SnippetList CutIntoLines(std::string_view bytes) {
  // Everything from the first NUL byte on is not part of the text.
  bytes = bytes.substr(0, bytes.find('\0'));
  // Counting first spares a million-line list its reallocations.
  std::size_t count = 0;
  ForEachLine(bytes, [&count](std::string_view) { ++count; });
  SnippetList list;
  list.Lines.reserve(count);
  ForEachLine(bytes, [&list](std::string_view line) { list.Lines.emplace_back(line); });
  return list;
}

std::vector<std::string> SnippetNames(const SnippetList& list, LeadByteTest isLead) {
  std::vector<std::string> names;
  names.reserve(list.Lines.size());
  for (const std::string& line : list.Lines) names.emplace_back(SplitAtFirstEquals(line, isLead).name);
  return names;
}

// The text is taken after the matching line's own "=", not after as many bytes as
// the typed name has: a locale comparison may find names of different byte lengths
// equal, and cutting by the typed length would then hand out a mangled text.
std::string LookUpSnippet(const SnippetList& list, std::string_view name, LeadByteTest isLead,
                          CaseInsensitiveEquals equals) {
  for (const std::string& line : list.Lines) {
    const NameSplit split = SplitAtFirstEquals(line, isLead);
    if (split.hasEquals && equals(split.name, name)) return std::string(split.text);
  }
  return {};
}

}  // namespace tavrin
