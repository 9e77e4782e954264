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
#include "files/snippet_template.h"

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

// A marked span of the text as it falls on one drawn line: units of that line. A
// span that the lines wrap shows on each; an empty one is a place between units.
struct PreviewMark {
  std::size_t Line = 0;
  std::size_t Start = 0;
  std::size_t Length = 0;
  bool operator==(const PreviewMark&) const = default;
};

struct MarkedPreview {
  PreviewLines Lines;
  std::vector<PreviewMark> Marks;  // line by line
};

// The text wrapped as above, with the spans of `marked` (code units of text) mapped
// onto the lines drawn; a span, or the part of one, that the lines do not show has no
// mark. An end of a span inside a character (a surrogate pair, CR LF) moves to the
// character's end.
MarkedPreview WrapPreview(std::u16string_view text, const std::vector<TextSpan>& marked, PreviewLimits limits = {});

// The line's text as the tip shows it: the text that Enter inserts (its escapes
// decoded when they are on; the caret's marker shows as nothing), a Unicode list's as
// it holds it, a code-page list's converted for display only. Only the start that the
// limits can show is decoded, never the whole line. Nothing for an empty text or -1.
PreviewLines PreviewOf(const SnippetList& list, int line, PreviewLimits limits = {});

}  // namespace tavrin
