#pragma once
// The snippet list: the list file's text, held once, and its lines as views into it,
// in file order. Names and texts are worked out from a line when asked for. A list in
// the code page keeps the file's bytes as they are; a list in Unicode keeps its text
// converted to UTF-16 in their place. Portable.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"
#include "files/list_text.h"

namespace tavrin {

template <class Char>
struct BasicSnippetList {
  // The text that the lines view. Shared and never changed, so that copying or
  // moving a list keeps every view valid and costs no copy of the text.
  std::shared_ptr<const Char[]> Text;
  std::vector<std::basic_string_view<Char>> Lines;
};

using UnicodeSnippetList = BasicSnippetList<char16_t>;

// A list as loaded. A code-page list is this object's own text and lines; a Unicode
// list leaves them empty and is held in Unicode.
struct SnippetList : BasicSnippetList<char> {
  ListEncoding Encoding = ListEncoding::CodePage;
  UnicodeSnippetList Unicode;
  bool IsUnicode() const { return Encoding != ListEncoding::CodePage; }
};

// A list file read whole and not cut yet: its bytes (`Size` of them, then one spare
// byte) as the one read left them.
struct ListFileBytes {
  std::shared_ptr<const char[]> Bytes;
  std::size_t Size = 0;
  std::string_view View() const { return {Bytes.get(), Size}; }
};

// Compares two UTF-16 names without regard to letter case (CompareStringW in the program).
using Utf16CaseInsensitiveEquals = bool (*)(std::u16string_view, std::u16string_view);

// Cuts bytes of the code page into lines: a line ends at CR, LF or CR LF; a NUL byte
// ends the text; a line break at the very end starts no further line. The list keeps
// `bytes` (size bytes) as its text.
SnippetList CutIntoLines(std::shared_ptr<const char[]> bytes, std::size_t size);

// The same over a copy of bytes.
SnippetList CutIntoLines(std::string_view bytes);

// A list file's bytes as a list: a code-page list keeps them and is cut as above; a
// Unicode list (see DecodeListText) is converted, cut by the same rules, and the
// bytes are let go.
SnippetList ReadSnippetList(std::shared_ptr<const char[]> bytes, std::size_t size);

// The same over a copy of bytes.
SnippetList ReadSnippetList(std::string_view bytes);

// One name per line, in file order: the text before the line's first "=", or empty.
// The names view the list's text.
std::vector<std::string_view> SnippetNames(const BasicSnippetList<char>& list, LeadByteTest isLead);
std::vector<std::u16string_view> SnippetNames(const UnicodeSnippetList& list);

// The text after the first "=" of the first line whose name equals `name` (letter
// case ignored by `equals`), or empty when no line with an "=" matches.
std::string LookUpSnippet(const BasicSnippetList<char>& list, std::string_view name, LeadByteTest isLead,
                          CaseInsensitiveEquals equals);
std::u16string LookUpSnippet(const UnicodeSnippetList& list, std::u16string_view name,
                             Utf16CaseInsensitiveEquals equals);

}  // namespace tavrin
