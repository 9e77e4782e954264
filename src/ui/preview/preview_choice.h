#pragma once
// Which line's text the preview tip shows: exactly the text that Enter would insert
// for the field's text, or nothing. Enter inserts the text of the first line whose
// name equals the field's text; the tip shows the drop-down's current entry when it
// is that line, so that moving onto a later line of a repeated name shows nothing.
//
// The current entry is that first line
// - when the completion made it current and the field still holds what it wrote:
//   no entry before it begins with the typed prefix, so none has the same name;
// - otherwise (Up, Down, PageUp, PageDown, a choice in the open list) when the list's
//   own lookup, over the lines up to the current entry, finds it.
// Portable.
#include <string_view>

#include "files/snippet_list.h"
#include "ui/preview/preview_text.h"

namespace tavrin {

struct PreviewQuery {
  std::u16string_view FieldText;
  int CurrentEntry = -1;  // the drop-down's current entry; -1: none
  // The entry that the completion last made current and the field's text that it
  // wrote with it; -1: none yet.
  int CompletedEntry = -1;
  std::u16string_view CompletedText;
};

// The current entry when Enter would insert its text for the field's text; -1 otherwise.
int PreviewLine(const SnippetList& list, const PreviewQuery& query);

// The line's text as the tip shows it: the text that Enter inserts (its escapes
// decoded when they are on; the caret's marker shows as nothing), a Unicode list's as
// it holds it, a code-page list's converted for display only. Nothing for an empty text.
PreviewLines PreviewOf(const SnippetList& list, int line, PreviewLimits limits = {});

}  // namespace tavrin
