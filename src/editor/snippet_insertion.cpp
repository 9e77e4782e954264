#include "editor/snippet_insertion.h"

namespace tavrin {

template <class Char>
void InsertSnippet(const std::basic_string<Char>& text, std::size_t caret, const InsertionOs<Char>& os) {
  if (caret >= text.size()) return os.replaceSelection(text);
  const std::basic_string<Char> before = text.substr(0, caret);
  os.replaceSelection(before);
  const std::optional<std::uint32_t> answer = os.caretPosition();
  const std::uint32_t position = answer.value_or(0);
  // After a text went in, a view that says its caret is at the very start did not
  // answer: nothing it tells can be trusted to put the caret back.
  const bool usable = answer.has_value() && (position != 0 || before.empty());
  os.replaceSelection(text.substr(caret));
  if (usable) os.setCaret(position);
}

template void InsertSnippet<char>(const std::string&, std::size_t, const InsertionOs<char>&);
template void InsertSnippet<char16_t>(const std::u16string&, std::size_t, const InsertionOs<char16_t>&);

}  // namespace tavrin
