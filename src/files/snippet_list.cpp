#include "files/snippet_list.h"

#include <algorithm>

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

}  // namespace

SnippetList CutIntoLines(std::string_view bytes) {
  // Everything from the first NUL byte on is not part of the text.
  bytes = bytes.substr(0, bytes.find('\0'));
  SnippetList list;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
    list.Lines.emplace_back(bytes.substr(pos, end - pos));
    pos = end;
    if (pos < bytes.size() && bytes[pos] == kCr) ++pos;
    if (pos < bytes.size() && bytes[pos] == kLf) ++pos;
  }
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
