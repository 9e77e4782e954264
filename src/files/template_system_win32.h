#pragma once
// What a snippet's template takes from the system: the local date and time, formatted
// as the user's settings or a picture say, and the clipboard's text.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/snippet_template.h"

namespace tavrin {

// The date and the time of one moment, the local time when this is called, and the
// clipboard as it is when the template asks.
TemplateSystem DesktopTemplateSystem();

// A longer picture gives empty text: some systems' formatting (Wine's) reads past its
// buffers for a text of more than 256 characters, and no useful picture comes near.
inline constexpr std::size_t kLongestPicture = 100;

// The date in the user's short date format (GetDateFormatW, DATE_SHORTDATE), or in
// the picture given (yyyy-MM-dd); empty when the system refuses the picture.
std::u16string FormatDate(const SYSTEMTIME& moment, std::optional<std::u16string_view> picture);
// The time in the user's format without seconds (TIME_NOSECONDS), or in the picture.
std::u16string FormatTime(const SYSTEMTIME& moment, std::optional<std::u16string_view> picture);

// The clipboard's text as Unicode (CF_UNICODETEXT), exactly as it holds it up to its
// first NUL; empty when it holds no text. A clipboard that another program holds
// open is tried `tries` times, `waitMs` apart, and then given up on as empty.
std::u16string ClipboardText(int tries = 5, DWORD waitMs = 20);

}  // namespace tavrin
