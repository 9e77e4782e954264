#pragma once
#include "common/types.h"

namespace tavrin {

// The caret locator over the real user32/kernel32 calls.
void LocateCaretOnDesktop(Point32& point);

}  // namespace tavrin
