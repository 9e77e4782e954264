#include "ui/window/handler_boundary_win32.h"

#include "ui/window/message_boxes_win32.h"

namespace tavrin {

// Building the box's text needs memory of its own.
void HandlerBoundary::ShowError(const char* utf8Message) noexcept {
  try {
    ShowStandardErrorBox(owner_, title_, utf8Message);
  } catch (...) {
    ShowOutOfMemory();
  }
}

void HandlerBoundary::ShowOutOfMemory() noexcept { ShowOutOfMemoryBox(owner_, title_); }

void HandlerBoundary::ShowUnknownError() noexcept { ShowUnknownErrorBox(owner_, title_); }

}  // namespace tavrin
