#pragma once
// Where the preview tip goes: beside the picker, never over the field, the open
// drop-down list or the line being typed, and wholly inside the monitor's work area.
// With the list open the tip stands to the right of it, or to its left where the work
// area has no room; with the list closed it stands below the picker, or above it
// (and above the line being typed) where there is no room below. Portable.
#include <cstdint>
#include <optional>

#include "common/types.h"

namespace tavrin {

struct PreviewPlacement {
  Rect32 Picker;                    // the picker window, frame included
  std::optional<Rect32> DropDown;   // the open drop-down list
  std::optional<Rect32> CaretLine;  // the line being typed, when known
  Rect32 WorkArea;                  // of the monitor that holds the picker
  std::int32_t Width = 0;           // the tip's size
  std::int32_t Height = 0;
};

// The tip's top-left corner; none where no place beside the picker fits.
std::optional<Point32> PlacePreview(const PreviewPlacement& placement);

}  // namespace tavrin
