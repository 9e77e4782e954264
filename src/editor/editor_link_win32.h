#pragma once
#include <string>

#include "common/types.h"
#include "editor/editor_link.h"

namespace tavrin {

struct EditorWindows {
  WinId Main = 0;
  WinId View = 0;
};

EditorWindows FindEditorWindows();

// EM_REPLACESEL with the NUL-terminated text to the view; the answer is not used.
void InsertIntoEditor(WinId view, const std::string& text);

// The launch over GetFileAttributesA, the program's own folder, the system's folders,
// PATH and CreateProcessA (startup record of the build's own size, dwFlags 0).
const LaunchOs& DesktopLaunchOs();

}  // namespace tavrin
