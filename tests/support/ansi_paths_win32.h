#pragma once
// The program takes paths in UTF-16; tests written with code-page paths (Shift-JIS
// names among them) hand theirs over through these.
#include <string>

#include "common/text_convert_win32.h"

namespace tavrin::testing {

inline std::u16string Utf16(const std::string& ansi) { return AnsiToUtf16(ansi); }
inline std::string Ansi(const std::u16string& text) { return WideToAnsi(AsWide(text)); }

}  // namespace tavrin::testing
