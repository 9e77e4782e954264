/*
 * Wraps a FieldFilling for the picker: the field's value, caption and final text are read from it,
 * edits and Tab are passed to it, and Backspace works on the field state alone.
 */
#include "ui/model/filling_stage.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "common/text_walk.h"

namespace tavrin {
namespace {

// Decimal digits widened unit by unit to UTF-16, which holds for the ASCII digits to_string
// yields.
std::u16string Number(std::size_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

FillingStage::FillingStage(int line, FieldFilling filling, Utf16FieldState nameInField)
    : line_(line), filling_(std::move(filling)), nameInField_(std::move(nameInField)) {}

Utf16FieldState FillingStage::Field() const {
  // With no fields there is no value: an empty field state.
  if (filling_.Count() == 0) return {};
  const std::u16string& value = filling_.ValueOf(filling_.Current());
  return {value, 0, CountChars(std::u16string_view(value), Utf16Walk{})};
}

std::u16string FillingStage::Caption() const {
  return u"フィールド " + Number(filling_.Current() + 1) + u"/" + Number(filling_.Count());
}

void FillingStage::Edited(std::u16string text) { filling_.Type(std::move(text)); }

Utf16FieldState FillingStage::Backspace(const Utf16FieldState& field) {
  const std::u16string_view text = field.Text;
  const std::size_t count = CountChars(text, Utf16Walk{});
  // Selection ends are clamped to the character count, so an out-of-range caret deletes at the
  // end: with text "ab" and caret 5, "b" goes and the caret lands at 1.
  std::size_t begin = std::min({field.SelStart, field.SelEnd, count});
  const std::size_t end = std::min(std::max(field.SelStart, field.SelEnd), count);
  if (begin == end) {
    if (begin == 0) return {field.Text, 0, 0};
    --begin;
  }
  std::u16string result(text.substr(0, OffsetOfChar(text, begin, Utf16Walk{})));
  result += text.substr(OffsetOfChar(text, end, Utf16Walk{}));
  return {std::move(result), begin, begin};
}

bool FillingStage::Tab(bool back) { return back ? filling_.Previous() : filling_.Next(); }

SnippetText FillingStage::Text() const {
  DecodedSnippet<char16_t> result = filling_.Result();
  return {std::move(result.Text), result.Caret};
}

}  // namespace tavrin
