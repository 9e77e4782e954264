#pragma once
// One row of the found entries: what it shows and how it is drawn, and where the list
// of them opens.
#include <windows.h>

#include <cstddef>
#include <string>

#include "files/snippet_list.h"

namespace tavrin {

// The item data of the rows that are not entries: the last row while the search
// runs, and the last row of a search that found more than the list holds.
inline constexpr ULONG_PTR kSearchingRow = static_cast<ULONG_PTR>(-2);
inline constexpr ULONG_PTR kMoreRow = static_cast<ULONG_PTR>(-3);

struct FoundRow {
  std::u16string Name;  // the entry's name, or what a row that is no entry says
  std::u16string Text;  // the start of the entry's text, on one line
  bool Quiet = false;   // a row that is no entry: all of it in the quieter colour
};

// The row of item data `data`: an entry's line, or one of the rows above; `beyond`:
// how many entries the search found but does not hold.
FoundRow FoundRowContent(const SnippetList& list, ULONG_PTR data, std::size_t beyond);

// The name as the field draws it, then the text in a quieter colour.
void DrawFoundRow(const DRAWITEMSTRUCT& item, HFONT font, const FoundRow& row);

// Where a list `height` pixels high opens for the field: below it, or above it where
// below would leave the monitor's work area.
POINT FoundListCorner(const RECT& field, int height);

}  // namespace tavrin
