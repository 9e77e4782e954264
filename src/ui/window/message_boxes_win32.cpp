/*
 * Shows the program's message boxes through MessageBoxW: the three error boxes share the error
 * icon, one OK button and the application title, and differ only in where their text comes from;
 * the simple box has no owner and no icon.
 */
#include "ui/window/message_boxes_win32.h"

#include "common/tavrin_error.h"
#include "common/text_convert_win32.h"

namespace tavrin {
namespace {

// Texts with the full stop already added, as the standard error box adds it.
constexpr wchar_t kOutOfMemory[] = L"メモリが不足しています.";
constexpr wchar_t kUnknownError[] = L"予期しないエラーが発生しました.";

// A null or hidden owner gives the box no owner at all, so a hidden window is never disabled
// behind it.
HWND VisibleOwner(HWND owner) { return (owner && IsWindowVisible(owner)) ? owner : nullptr; }

}  // namespace

void ShowStandardErrorBox(HWND owner, const std::wstring& title, std::string_view utf8Message) {
  // Adding the full stop and converting to wide text allocate, so this box may throw, unlike the
  // two fixed-text boxes below.
  MessageBoxW(VisibleOwner(owner), Utf8ToWide(WithFullStop(utf8Message)).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void ShowOutOfMemoryBox(HWND owner, const std::wstring& title) noexcept {
  MessageBoxW(VisibleOwner(owner), kOutOfMemory, title.c_str(), MB_OK | MB_ICONERROR);
}

void ShowUnknownErrorBox(HWND owner, const std::wstring& title) noexcept {
  MessageBoxW(VisibleOwner(owner), kUnknownError, title.c_str(), MB_OK | MB_ICONERROR);
}

void ShowSimpleMessageBox(const std::wstring& title, std::string_view utf8Text) {
  MessageBoxW(nullptr, Utf8ToWide(utf8Text).c_str(), title.c_str(), MB_OK);
}

}  // namespace tavrin
