// The escapes' decoding over any text, read as Shift-JIS and as UTF-16LE. The decoded
// text never cuts a character (the characters of more than one unit come out whole,
// in order, and nothing else makes one), never grows (let alone beyond twice the
// line), and its caret, when there is one, lies between two of its characters.
// The same text read as a template: a text with neither fields nor variables (every
// text without "\{" among them) gives what the decoding gives, piece by piece and
// rendered; filled with values cut from the input, its caret lies within the text and
// never inside a surrogate pair, and each place of the marked field lies within it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_walk.h"
#include "files/field_filling.h"
#include "files/snippet_escapes.h"
#include "files/snippet_template.h"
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

// Shift-JIS to UTF-16 by characters, each to one unit of its own: any conversion
// that cuts a character between two pieces gives another text than the whole's.
std::u16string ShiftJisAsUnits(std::string_view bytes) {
  std::u16string units;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t length = tavrin::CharLengthAt(bytes, pos, tavrin::IsShiftJisLeadByte);
    const auto first = static_cast<unsigned char>(bytes[pos]);
    if (length == 1) {
      units += static_cast<char16_t>(tavrin::IsShiftJisLeadByte(first) ? 0xFFFD : first);
    } else {
      units += static_cast<char16_t>(0x4E00 + ((first & 0x7F) << 8 | static_cast<unsigned char>(bytes[pos + 1])));
    }
    pos += length;
  }
  return units;
}

std::u16string Utf16AsIs(std::u16string_view units) { return std::u16string(units); }

template <class Char>
bool HasNoFieldEscape(std::basic_string_view<Char> line) {
  static constexpr Char kFieldEscape[] = {Char('\\'), Char('{')};
  return line.find(std::basic_string_view<Char>(kFieldEscape, 2)) == line.npos;
}

// The template's literal pieces joined, and where its caret piece stands in them.
template <class Char>
tavrin::DecodedSnippet<Char> JoinLiterals(const tavrin::SnippetTemplate<Char>& snippet) {
  tavrin::DecodedSnippet<Char> joined;
  for (const auto& piece : snippet.Pieces) {
    if (piece.Kind == tavrin::PieceKind::Caret) joined.Caret = joined.Text.size();
    joined.Text += piece.Text;
  }
  return joined;
}

bool SplitsPair(std::u16string_view text, std::size_t offset) {
  return offset > 0 && offset < text.size() && tavrin::IsHighSurrogate(text[offset - 1]) &&
         tavrin::IsLowSurrogate(text[offset]);
}

// Values and variables cut from the input's units, lone halves of pairs and all.
tavrin::TemplateSystem CutSystem(std::u16string_view units) {
  const auto echo = [](std::optional<std::u16string_view> picture) { return std::u16string(picture.value_or(u"")); };
  return {echo, echo, [cut = std::u16string(units.substr(0, 5))] { return cut; }};
}

void CheckFilled(const tavrin::SnippetTemplate<char16_t>& snippet, std::u16string_view units) {
  tavrin::FieldFilling filling(snippet, CutSystem(units));
  for (std::size_t field = 0; field < filling.Count(); ++field) {
    const std::size_t start = std::min(field * 3, units.size());
    filling.Type(std::u16string(units.substr(start, field % 4)));
    filling.Next();
  }
  const tavrin::RenderedSnippet preview = filling.Preview();
  const tavrin::DecodedSnippet<char16_t> result = filling.Result();
  Check(preview.Text == result.Text && preview.Caret == result.Caret, "the tip shows the text that Enter inserts");
  if (result.Caret != tavrin::kCaretAfterText) {
    Check(result.Caret <= result.Text.size(), "the caret lies within the filled text");
    Check(!SplitsPair(result.Text, result.Caret), "the caret never splits a surrogate pair");
  }
  for (const tavrin::TextSpan& span : preview.Marked) {
    Check(span.Start + span.Length <= preview.Text.size(), "a marked place lies within the text");
  }
}

// Rendered to UTF-16 with nothing filled, a template without fields or variables is
// the decoded text in UTF-16, its caret counted in UTF-16 units.
template <class Char>
void CheckTemplate(std::basic_string_view<Char> line, const tavrin::SnippetTemplate<Char>& snippet,
                   const tavrin::DecodedSnippet<Char>& decoded, const tavrin::SnippetTemplate<char16_t>& inUtf16,
                   std::u16string (*toUtf16)(std::basic_string_view<Char>)) {
  if (HasNoFieldEscape(line)) Check(!snippet.HasFields() && !snippet.HasVariables(), "no \\{, no field");
  if (snippet.HasFields() || snippet.HasVariables()) return;
  const tavrin::DecodedSnippet<Char> joined = JoinLiterals(snippet);
  Check(joined.Text == decoded.Text && joined.Caret == decoded.Caret, "the pieces are the decoded text");
  const std::basic_string_view<Char> text(decoded.Text);
  const tavrin::RenderedSnippet rendered = tavrin::RenderTemplate(inUtf16, {}, {});
  Check(rendered.Text == toUtf16(text), "the rendered text is the decoded text");
  const std::size_t caret =
      decoded.Caret == tavrin::kCaretAfterText ? decoded.Caret : toUtf16(text.substr(0, decoded.Caret)).size();
  Check(rendered.Caret == caret, "the rendered caret is the decoded caret");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = tavrin::fuzz::AsText(data, size);
  const tavrin::CodePageWalk shiftJis{tavrin::IsShiftJisLeadByte};
  const auto decodedBytes = tavrin::DecodeEscapes(bytes, shiftJis.isLead);
  CheckDecoded(bytes, decodedBytes, shiftJis);
  const auto bytesTemplate = tavrin::ParseSnippetTemplate(bytes, shiftJis.isLead);
  const auto bytesInUtf16 = tavrin::TemplateInUtf16(bytesTemplate, ShiftJisAsUnits);
  CheckTemplate(bytes, bytesTemplate, decodedBytes, bytesInUtf16, ShiftJisAsUnits);

  std::u16string units;
  for (std::size_t pos = 0; pos + 1 < size; pos += 2) {
    units += static_cast<char16_t>(data[pos] | data[pos + 1] << 8);
  }
  const auto decodedUnits = tavrin::DecodeEscapes(units);
  CheckDecoded(std::u16string_view(units), decodedUnits, tavrin::Utf16Walk{});
  const auto unitsTemplate = tavrin::ParseSnippetTemplate(units);
  CheckTemplate(std::u16string_view(units), unitsTemplate, decodedUnits, unitsTemplate, Utf16AsIs);
  CheckFilled(unitsTemplate, units);
  CheckFilled(bytesInUtf16, units);
  return 0;
}
