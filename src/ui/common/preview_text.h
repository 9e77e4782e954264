#pragma once
// What the preview tip shows of a snippet's text: at most a few display lines of
// about so many columns, wrapped after a blank where a word allows it and between
// characters elsewhere, never inside a double-byte character or a surrogate pair,
// and cut with "…" when the text is longer. Control characters, which would draw as
// nothing or as a box, show as stand-ins that every Japanese font holds: a tab as
// "→", the others in caret notation ("^A" for 1, "^?" for 127), and what has no
// such form (a C1 control, half a surrogate pair) as "〓". A CR LF, which only a text
// decoded from its escapes holds, ends a display line as it ends a line in the editor.
//
// Columns: a character of the code page counts as many columns as it has bytes, so a
// double-byte character counts 2; in UTF-16 a character from U+1100 on counts 2
// (kana, kanji, full-width forms, symbols, everything outside the planes' first
// page), except the half-width forms; a stand-in and "…" count 2.
//
// The work is bounded by the lines shown, not by the text's length: a text of a
// megabyte costs no more than one of a few hundred characters. Portable.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"
#include "files/snippet_list.h"

namespace tavrin {

struct PreviewLimits {
  std::size_t Columns = 40;
  std::size_t Lines = 6;
};

// The lines to draw, in UTF-16 (for the wide drawing functions), without line breaks.
using PreviewLines = std::vector<std::u16string>;

PreviewLines WrapPreview(std::string_view text, LeadByteTest isLead, CodePageToUtf16 toUtf16,
                         PreviewLimits limits = {});
PreviewLines WrapPreview(std::u16string_view text, PreviewLimits limits = {});

// The line's text as the tip shows it: the text that Enter inserts (its escapes
// decoded when they are on; the caret's marker shows as nothing), a Unicode list's as
// it holds it, a code-page list's converted for display only. Only the start that the
// limits can show is decoded, never the whole line. Nothing for an empty text or -1.
PreviewLines PreviewOf(const SnippetList& list, int line, PreviewLimits limits = {});

}  // namespace tavrin
