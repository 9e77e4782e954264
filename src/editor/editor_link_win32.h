#pragma once
#include <cstddef>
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
// A code-page list's text goes as bytes of the ANSI code page (SendMessageA)...
void InsertIntoEditor(WinId view, const std::string& text);
// ...and a Unicode list's as UTF-16 (SendMessageW), so that every character arrives
// as the list holds it.
void InsertIntoEditor(WinId view, const std::u16string& text);
// The same with the caret ending at `caret` (code units of text; past its end: after
// the text), by EM_REPLACESEL, EM_GETSEL and EM_SETSEL (see InsertSnippet).
void InsertIntoEditor(WinId view, const std::string& text, std::size_t caret);
void InsertIntoEditor(WinId view, const std::u16string& text, std::size_t caret);

// The launch in UTF-16 over GetFileAttributesW, the program's own folder, the system's
// folders, PATH and CreateProcessW (startup record of the build's own size, dwFlags 0).
const Utf16LaunchOs& DesktopLaunchOs();

}  // namespace tavrin
