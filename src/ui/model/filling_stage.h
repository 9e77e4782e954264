#pragma once
// The picker's stage between choosing a snippet and inserting it, for a snippet with
// fields: the line chosen, its fields being filled in, and what the field held
// before, for Esc to bring back. The window hands the field's edits and Tab here and
// shows what the stage holds: the field the current field's value, the caption which
// field of how many, the tip the whole text so far with the current field marked.
// The picker's model stays as it was meanwhile, so that going back finds the choice
// unchanged and Enter fills in the same line again. Portable.
#include <cstddef>
#include <string>

#include "files/field_filling.h"
#include "files/snippet_list.h"
#include "ui/drop_down/completion.h"

namespace tavrin {

class FillingStage {
 public:
  // nameInField: the field as it was when Enter began the filling.
  FillingStage(int line, FieldFilling filling, Utf16FieldState nameInField);

  int Line() const { return line_; }
  const Utf16FieldState& NameInField() const { return nameInField_; }
  std::size_t Current() const { return filling_.Current(); }
  std::size_t FieldCount() const { return filling_.Count(); }

  // The current field's value, selected whole: what the field shows when the stage
  // begins and after each move between fields, so that typing replaces it.
  Utf16FieldState Field() const;
  // Which field of how many, for the caption: "フィールド 1/3".
  std::u16string Caption() const;

  // The field's text after the user's own edit: the current field's value.
  void Edited(std::u16string text);
  // The field after Backspace: the selection goes, or else the whole character
  // before the caret (a surrogate pair as one).
  static Utf16FieldState Backspace(const Utf16FieldState& field);
  // Tab, or Shift+Tab when `back`: true when the current field changed.
  bool Tab(bool back);

  // The whole text with the values so far and the current field's places marked.
  RenderedSnippet Preview() const { return filling_.Preview(); }
  // What Enter inserts: the text in UTF-16, the caret counted after the values.
  SnippetText Text() const;

 private:
  int line_;
  FieldFilling filling_;
  Utf16FieldState nameInField_;
};

}  // namespace tavrin
