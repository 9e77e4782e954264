#pragma once
// A list file's text cut into lines: the text held once, and its lines as views into
// it, in file order. Portable.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tavrin {

template <class Char>
struct BasicSnippetList {
  // The text that the lines view. Shared and never changed, so that copying or
  // moving a list keeps every view valid and costs no copy of the text.
  std::shared_ptr<const Char[]> Text;
  std::vector<std::basic_string_view<Char>> Lines;
};

using CodePageSnippetList = BasicSnippetList<char>;
using UnicodeSnippetList = BasicSnippetList<char16_t>;

// Cuts text (`size` code units) into lines: a line ends at CR, LF or CR LF; a NUL
// ends the text; a line break at the very end starts no further line. The lines view
// the text, which they keep. For char and char16_t.
template <class Char>
BasicSnippetList<Char> CutLines(std::shared_ptr<const Char[]> text, std::size_t size);

CodePageSnippetList CutIntoLines(std::shared_ptr<const char[]> bytes, std::size_t size);
CodePageSnippetList CutIntoLines(std::string_view bytes);  // over a copy

// The bytes copied into a block of their own, with one spare byte after them.
std::shared_ptr<const char[]> SharedCopy(std::string_view bytes);

}  // namespace tavrin
