#pragma once
// Which encoding a snippet list file is in, decided once at load, and the text of a
// list in Unicode converted to UTF-16. Portable.
#include <cstddef>
#include <memory>
#include <string_view>

namespace tavrin {

enum class ListEncoding { CodePage, Utf8, Utf16Le, Utf16Be };

struct ListText {
  ListEncoding Encoding = ListEncoding::CodePage;
  // A Unicode list's text, without its byte-order mark and up to its first NUL;
  // empty for a code-page list, whose bytes are used as they are.
  std::shared_ptr<const char16_t[]> Units;
  std::size_t Size = 0;
};

// EF BB BF: UTF-8; FF FE: UTF-16 little-endian; FE FF: UTF-16 big-endian. Without
// such a mark the text (up to its first NUL) is UTF-8 when it is well-formed UTF-8
// and holds at least one byte of 0x80 and above; any other is in the code page.
// Ill-formed sequences of a marked UTF-8 list become U+FFFD; a last odd byte of a
// UTF-16 list is dropped.
ListText DecodeListText(std::string_view bytes);

// The first step of DecodeListText, which reads little of the file: the encoding of
// the mark; without one, UTF-8 when the text's first bytes of 0x80 and above (a few
// hundred) are well-formed UTF-8, else the code page. The conversion to UTF-16 then
// checks the rest of a UTF-8 guess, so that finding the encoding costs no pass of
// its own over a large list.
ListEncoding ProbeListEncoding(std::string_view bytes);

}  // namespace tavrin
