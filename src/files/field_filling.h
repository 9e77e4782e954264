#pragma once
// Filling in a snippet's fields before it goes in: which field the user is on and
// what each holds, with the text as it would go in after every gesture. The window
// turns keys into these calls (typing into Type, Tab into Next, Shift+Tab into
// Previous, Enter into Result) and shows Preview in its tip; going back to the name
// and closing are the window's. Portable.
#include <cstddef>
#include <string>
#include <vector>

#include "files/snippet_escapes.h"
#include "files/snippet_template.h"

namespace tavrin {

class FieldFilling {
 public:
  // Starts on the first field, each field holding its default. The variables are read
  // here, once: the tip and the text that goes in show the same date, and a copy made
  // while filling (from the field itself) does not change the clipboard's text.
  FieldFilling(SnippetTemplate<char16_t> snippet, const TemplateSystem& system);

  // The fields, in the order of their first place in the text.
  std::size_t Count() const { return values_.size(); }
  const TemplateField<char16_t>& Field(std::size_t field) const { return snippet_.Fields[field]; }
  // The field the user is on (0 when there is none).
  std::size_t Current() const { return current_; }
  const std::u16string& ValueOf(std::size_t field) const { return values_[field]; }

  // The current field now holds `value` (nothing happens without a field).
  void Type(std::u16string value);
  // To the next or the previous field, keeping what each holds. They stop at the
  // ends rather than wrap: a Tab too many leaves the user on the last field, never
  // back on the first with its text to overwrite. False when they did not move.
  bool Next();
  bool Previous();

  // The whole text with the values so far, and the places of the current field's
  // value in it.
  RenderedSnippet Preview() const;
  // The text that goes in, and where its caret ends (counted after the values).
  DecodedSnippet<char16_t> Result() const;

 private:
  SnippetTemplate<char16_t> snippet_;
  std::vector<std::u16string> variables_;
  std::vector<std::u16string> values_;
  std::size_t current_ = 0;
};

}  // namespace tavrin
