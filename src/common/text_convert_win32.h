#pragma once
// Conversions for text that a person reads. Stored, compared and sent bytes stay in
// the ANSI code page; only what is shown goes through these.
#include <windows.h>

#include <string>
#include <string_view>

#include "common/case_fold.h"

namespace tavrin {

std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

// The lead bytes of the system's ANSI code page, as a LeadByteTest (a table read
// once from the system, not a call per byte).
bool IsAnsiLeadByte(unsigned char b);

// Letters of the ANSI code page folded to lower case, as the system's locale maps
// them; characters that differ only in code (two codes of one character) fold alike.
CaseFold AnsiCaseFold();

// CompareStringA with the user's locale, ignoring case, as a CaseInsensitiveEquals.
bool AnsiEqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace tavrin
