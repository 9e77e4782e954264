/*
 * Shows message boxes through MessageBoxW, converting the UTF-8 text to UTF-16; error boxes add
 * the error icon.
 */
#include "ui/message_boxes_win32.h"

#include "common/text_convert_win32.h"
#include "files/file_errors.h"

namespace tavrin {

void ShowStandardErrorBox(HWND owner, const std::wstring& title, std::string_view utf8Message) {
  // An absent or hidden owner gives the box no owner.
  const HWND visibleOwner = (owner && IsWindowVisible(owner)) ? owner : nullptr;
  MessageBoxW(visibleOwner, Utf8ToWide(WithFullStop(utf8Message)).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void ShowSimpleMessageBox(const std::wstring& title, std::string_view utf8Text) {
  MessageBoxW(nullptr, Utf8ToWide(utf8Text).c_str(), title.c_str(), MB_OK);
}

}  // namespace tavrin
