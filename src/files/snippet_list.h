#pragma once
// The snippet list: the list file's bytes, held once, and its lines as views into
// them, in file order. Names and texts are worked out from a line when asked for.
// Portable.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"

namespace tavrin {

struct SnippetList {
  // The bytes that the lines view. Shared and never changed, so that copying or
  // moving a list keeps every view valid and costs no copy of the bytes.
  std::shared_ptr<const char[]> Bytes;
  std::vector<std::string_view> Lines;
};

// Cuts the file's bytes into lines: a line ends at CR, LF or CR LF; a NUL byte ends
// the text; a line break at the very end starts no further line. The list keeps
// `bytes` (size bytes) as its buffer.
SnippetList CutIntoLines(std::shared_ptr<const char[]> bytes, std::size_t size);

// The same over a copy of bytes.
SnippetList CutIntoLines(std::string_view bytes);

// One name per line, in file order: the bytes before the line's first "=", or empty.
// The names view the list's bytes.
std::vector<std::string_view> SnippetNames(const SnippetList& list, LeadByteTest isLead);

// The text after the first "=" of the first line whose name equals `name` (letter
// case ignored by `equals`), or empty when no line with an "=" matches.
std::string LookUpSnippet(const SnippetList& list, std::string_view name, LeadByteTest isLead,
                          CaseInsensitiveEquals equals);

}  // namespace tavrin
