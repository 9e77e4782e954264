#pragma once
// The snippet list: the lines of the list file in file order. Names and texts are
// worked out from a line when asked for. Portable.
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"

namespace tavrin {

struct SnippetList {
  std::vector<std::string> Lines;
};

// Cuts the file's bytes into lines: a line ends at CR, LF or CR LF; a NUL byte ends
// the text; a line break at the very end starts no further line.
SnippetList CutIntoLines(std::string_view bytes);

// One name per line, in file order: the bytes before the line's first "=", or empty.
std::vector<std::string> SnippetNames(const SnippetList& list, LeadByteTest isLead);

// The text after the first "=" of the first line whose name equals `name` (letter
// case ignored by `equals`), or empty when no line with an "=" matches.
std::string LookUpSnippet(const SnippetList& list, std::string_view name, LeadByteTest isLead,
                          CaseInsensitiveEquals equals);

}  // namespace tavrin
