#pragma once
// One row of the found entries: what it shows and how it is drawn, and where the list
// of them opens.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "files/snippet_list.h"
#include "ui/finding/matched_parts.h"

namespace tavrin {

// The item data of the rows that are not entries: the last row while the search
// runs, and the last row of a search that found more than the list holds.
inline constexpr ULONG_PTR kSearchingRow = static_cast<ULONG_PTR>(-2);
inline constexpr ULONG_PTR kMoreRow = static_cast<ULONG_PTR>(-3);

struct FoundRow {
  std::u16string Name;  // the entry's name, or what a row that is no entry says
  std::u16string Text;  // the start of the entry's text, on one line
  bool Quiet = false;   // a row that is no entry: all of it in the quieter colour
  // What the field's words match in each, drawn in the stronger face.
  std::vector<ShownPart> NameParts = {};
  std::vector<ShownPart> TextParts = {};
};

// The row of item data `data`: an entry's line, or one of the rows above; `beyond`:
// how many entries the search found but does not hold; `marker`: the search's words.
FoundRow FoundRowContent(const SnippetList& list, ULONG_PTR data, std::size_t beyond, const MatchMarker& marker);

struct RowFonts {
  HFONT Plain = nullptr;   // the field's own
  HFONT Strong = nullptr;  // the same, bold: the parts that the words match
};

// The name as the field draws it, then the text in a quieter colour; what the words
// match in either in bold, in the name's colour.
void DrawFoundRow(const DRAWITEMSTRUCT& item, const RowFonts& fonts, const FoundRow& row);

// Where a list of `size` pixels opens for the field: below it, or above it where below
// would leave the monitor's work area; moved left, and narrowed, as far as it needs to
// stay inside the work area.
RECT FoundListPlace(const RECT& field, SIZE size);

}  // namespace tavrin
