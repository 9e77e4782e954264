#pragma once
// The two boxes the program shows. Texts are UTF-8 in the source and shown through
// the wide-character functions, so they read right whatever the system's code page.
#include <windows.h>

#include <string>
#include <string_view>

namespace tavrin {

// The message (with the full-stop rule applied), the application title as caption,
// the error icon and one OK button. A visible owner is disabled while the box is up.
void ShowStandardErrorBox(HWND owner, const std::wstring& title, std::string_view utf8Message);

// The standard error box with a fixed text, shown without allocating: for running out
// of memory, and for an error of no known kind.
void ShowOutOfMemoryBox(HWND owner, const std::wstring& title) noexcept;
void ShowUnknownErrorBox(HWND owner, const std::wstring& title) noexcept;

// A box with no icon and one OK button, centred on the primary screen.
void ShowSimpleMessageBox(const std::wstring& title, std::string_view utf8Text);

}  // namespace tavrin
