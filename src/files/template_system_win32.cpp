/*
 * Supplies what a snippet template takes from the system on Windows: dates and times formatted by
 * GetDateFormatW and GetTimeFormatW, and the clipboard's Unicode text. DesktopTemplateSystem reads
 * the local time once and binds that copy into both formatting lambdas, so a date and a time
 * agree. Formatting asks for the needed length first, then fills a buffer of that size. The
 * clipboard is opened with retries, and a guard closes it on every return.
 */
#include "files/template_system_win32.h"

#include <cwchar>

#include "common/text_convert_win32.h"

namespace tavrin {
namespace {

// A picture as the formatting functions take it: NUL-terminated, or none.
struct Picture {
  // Without a picture, Get gives nullptr so the flags choose the user's format; an empty picture
  // still passes "".
  explicit Picture(std::optional<std::u16string_view> picture)
      : text(picture ? std::wstring(AsWide(*picture)) : std::wstring()), given(picture.has_value()) {}
  const wchar_t* Get() const { return given ? text.c_str() : nullptr; }
  std::wstring text;
  bool given;
};

// Asks the length first, then the text: a picture may make a text of any length.
template <class Format>
std::u16string Formatted(Format format) {
  // A zero size returns the length needed, NUL included: the picture yyyy-MM-dd gives 11, which is
  // resized below to 10.
  const int length = format(nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  const int written = format(text.data(), length);
  if (written <= 0) return {};
  text.resize(static_cast<std::size_t>(written - 1));  // the NUL
  return std::u16string(AsUtf16(text));
}

bool OpenClipboardWithRetries(int tries, DWORD waitMs) {
  for (int attempt = 0; attempt < tries; ++attempt) {
    // Waits only between tries, so 5 tries 20 ms apart wait at most 80 ms.
    if (attempt > 0) Sleep(waitMs);
    if (OpenClipboard(nullptr)) return true;
  }
  return false;
}

struct ClipboardClose {
  ~ClipboardClose() { CloseClipboard(); }
};

// The memory holds text up to its size; a text without its NUL ends there.
std::u16string TextOfMemory(HGLOBAL memory) {
  const auto* text = static_cast<const wchar_t*>(GlobalLock(memory));
  if (!text) return {};
  // Bounding wcsnlen by the block's size keeps the read inside memory that holds no NUL.
  const std::size_t units = GlobalSize(memory) / sizeof(wchar_t);
  std::u16string copy(AsUtf16(std::wstring_view(text, wcsnlen(text, units))));
  GlobalUnlock(memory);
  return copy;
}

}  // namespace

std::u16string FormatDate(const SYSTEMTIME& moment, std::optional<std::u16string_view> picture) {
  if (picture && picture->size() > kLongestPicture) return {};
  const Picture format(picture);
  const DWORD flags = format.given ? 0 : DATE_SHORTDATE;
  return Formatted([&](wchar_t* buffer, int size) {
    return GetDateFormatW(LOCALE_USER_DEFAULT, flags, &moment, format.Get(), buffer, size);
  });
}

std::u16string FormatTime(const SYSTEMTIME& moment, std::optional<std::u16string_view> picture) {
  if (picture && picture->size() > kLongestPicture) return {};
  const Picture format(picture);
  const DWORD flags = format.given ? 0 : TIME_NOSECONDS;
  return Formatted([&](wchar_t* buffer, int size) {
    return GetTimeFormatW(LOCALE_USER_DEFAULT, flags, &moment, format.Get(), buffer, size);
  });
}

std::u16string ClipboardText(int tries, DWORD waitMs) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return {};
  if (!OpenClipboardWithRetries(tries, waitMs)) return {};
  // Made only after the open succeeded, so CloseClipboard runs just for an open clipboard.
  const ClipboardClose close;
  const HANDLE memory = GetClipboardData(CF_UNICODETEXT);
  return memory ? TextOfMemory(memory) : std::u16string();
}

TemplateSystem DesktopTemplateSystem() {
  SYSTEMTIME moment{};
  GetLocalTime(&moment);
  TemplateSystem system;
  system.formatDate = [moment](std::optional<std::u16string_view> picture) { return FormatDate(moment, picture); };
  system.formatTime = [moment](std::optional<std::u16string_view> picture) { return FormatTime(moment, picture); };
  // Unlike the moment, the clipboard is read only when the template calls this.
  system.clipboardText = [] { return ClipboardText(); };
  return system;
}

}  // namespace tavrin
