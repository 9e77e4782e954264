/*
 * Tracks which field of a snippet the user is filling and what each one holds, with the variables
 * read once at construction. Type, Next and Previous change only this state. Preview and Result
 * both render through RenderTemplate; Preview also passes the current field.
 */
#include "files/field_filling.h"

#include <utility>

namespace tavrin {

FieldFilling::FieldFilling(SnippetTemplate<char16_t> snippet, const TemplateSystem& system)
    : snippet_(std::move(snippet)), variables_(ReadVariables(snippet_, system)) {
  for (const TemplateField<char16_t>& field : snippet_.Fields) values_.push_back(field.Default);
}

void FieldFilling::Type(std::u16string value) {
  if (current_ < values_.size()) values_[current_] = std::move(value);
}

bool FieldFilling::Next() {
  // With no fields, 0 + 1 >= 0 returns false, so current_ stays 0 and nothing underflows.
  if (current_ + 1 >= values_.size()) return false;
  ++current_;
  return true;
}

bool FieldFilling::Previous() {
  if (current_ == 0) return false;
  --current_;
  return true;
}

RenderedSnippet FieldFilling::Preview() const { return RenderTemplate(snippet_, values_, variables_, current_); }

DecodedSnippet<char16_t> FieldFilling::Result() const {
  RenderedSnippet rendered = RenderTemplate(snippet_, values_, variables_);
  return {std::move(rendered.Text), rendered.Caret};
}

}  // namespace tavrin
