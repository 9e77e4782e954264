#pragma once
// Putting a snippet into the editor's view, with the caret where the snippet's marker
// says. Only the system's own edit messages are used, whose data the system carries
// between processes: the text before the marker replaces the selection, the view's
// caret is read, the text after the marker goes in, and the caret is put back where it
// was read. A view that does not tell its caret keeps it after the text: every part of
// the text still goes in, once. Portable: the calls are an InsertionOs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavrin {

template <class Char>
struct InsertionOs {
  // EM_REPLACESEL with the NUL-terminated text.
  std::function<void(const std::basic_string<Char>& text)> replaceSelection;
  // EM_GETSEL: the caret's position, or nothing when the view gives no usable answer.
  std::function<std::optional<std::uint32_t>()> caretPosition;
  // EM_SETSEL with an empty selection at the position.
  std::function<void(std::uint32_t position)> setCaret;
};

// caret: where the caret ends, in code units of text; past its end: after the text.
template <class Char>
void InsertSnippet(const std::basic_string<Char>& text, std::size_t caret, const InsertionOs<Char>& os);

}  // namespace tavrin
