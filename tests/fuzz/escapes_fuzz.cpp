// The escapes' decoding over any text, read as Shift-JIS and as UTF-16LE. The decoded
// text never cuts a character (the characters of more than one unit come out whole,
// in order, and nothing else makes one), never grows (let alone beyond twice the
// line), and its caret, when there is one, lies between two of its characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_walk.h"
#include "files/snippet_escapes.h"
#include "fuzz_support.h"

namespace {

using tavrin::fuzz::Check;

template <class Walk>
std::vector<std::basic_string_view<typename Walk::Char>> LongCharacters(
    std::basic_string_view<typename Walk::Char> text, const Walk& walk) {
  std::vector<std::basic_string_view<typename Walk::Char>> found;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = walk.LengthAt(text, pos);
    if (length > 1) found.push_back(text.substr(pos, length));
    pos += length;
  }
  return found;
}

template <class Walk>
bool IsCharacterBoundary(std::basic_string_view<typename Walk::Char> text, std::size_t offset, const Walk& walk) {
  std::size_t pos = 0;
  while (pos < offset) pos += walk.LengthAt(text, pos);
  return pos == offset;
}

template <class Walk, class Decoded>
void CheckDecoded(std::basic_string_view<typename Walk::Char> line, const Decoded& decoded, const Walk& walk) {
  const std::basic_string_view<typename Walk::Char> text(decoded.Text);
  Check(text.size() <= line.size(), "the decoded text is never longer than the line");
  Check(text.size() <= 2 * line.size(), "the decoded text never grows beyond twice the line");
  Check(LongCharacters(text, walk) == LongCharacters(line, walk), "every character comes out whole");
  if (decoded.Caret != tavrin::kCaretAfterText) {
    Check(decoded.Caret <= text.size(), "the caret lies within the text");
    Check(IsCharacterBoundary(text, decoded.Caret, walk), "the caret lies between characters");
  }
  if (line.find(typename Walk::Char('\\')) == line.npos) {
    Check(text == line && decoded.Caret == tavrin::kCaretAfterText, "a line without a backslash is kept");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tavrin::fuzz::AsText(data, size);
  const tavrin::CodePageWalk shiftJis{tavrin::IsShiftJisLeadByte};
  CheckDecoded(bytes, tavrin::DecodeEscapes(bytes, shiftJis.isLead), shiftJis);

  std::u16string units;
  for (std::size_t pos = 0; pos + 1 < size; pos += 2) {
    units += static_cast<char16_t>(data[pos] | data[pos + 1] << 8);
  }
  CheckDecoded(std::u16string_view(units), tavrin::DecodeEscapes(units), tavrin::Utf16Walk{});
  return 0;
}
