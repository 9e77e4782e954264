#include "files/snippet_list.h"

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

NameSplit SplitAtFirstEquals(std::string_view line, LeadByteTest isLead) {
  const std::size_t pos = FindFirstChar(line, '=', isLead);
  if (pos == std::string_view::npos) return {};
  return {true, line.substr(0, pos), line.substr(pos + 1)};
}

// Where the line starting at begin ends: at its first CR or LF, or at end. memchr
// finds both far faster than a byte loop over a large file.
const char* LineEnd(const char* begin, const char* end) {
  const char* lf = static_cast<const char*>(std::memchr(begin, kLf, static_cast<std::size_t>(end - begin)));
  const char* stop = lf ? lf : end;
  const char* cr = static_cast<const char*>(std::memchr(begin, kCr, static_cast<std::size_t>(stop - begin)));
  return cr ? cr : stop;
}

// Calls take(line) for each line of text, which holds no NUL: a line ends at CR, at
// LF or at CR LF, and a break at the very end starts no further line.
template <class TakeLine>
void ForEachLine(std::string_view text, TakeLine take) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  while (pos < end) {
    const char* lineEnd = LineEnd(pos, end);
    take(std::string_view(pos, static_cast<std::size_t>(lineEnd - pos)));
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
  std::string_view text(list.Bytes.get(), size);
  // Everything from the first NUL byte on is not part of the text.
  text = text.substr(0, text.find('\0'));
  // Counting first spares a million-line list its reallocations and their peaks.
  std::size_t count = 0;
  ForEachLine(text, [&count](std::string_view) { ++count; });
  list.Lines.reserve(count);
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
