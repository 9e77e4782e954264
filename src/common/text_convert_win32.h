#pragma once
// Conversions for text that a person reads. A code-page list's stored, compared and
// sent bytes stay in the ANSI code page; only what is shown goes through these. A
// Unicode list's text is UTF-16 (char16_t in portable code, wchar_t here).
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/case_fold.h"
#include "common/utf16_case_fold.h"

namespace tavrin {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 text is viewed as wchar_t by the system's W functions");

inline std::wstring_view AsWide(std::u16string_view text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}
inline std::u16string_view AsUtf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
std::string AnsiToUtf8(std::string_view ansi);
// A UTF-16 text (a path) for a message; a lone surrogate shows as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// A UTF-16 text as the NUL-terminated wide string that the W functions take.
inline const wchar_t* WideCString(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// The lead bytes of the system's ANSI code page, as a LeadByteTest (a table read
// once from the system, not a call per byte).
bool IsAnsiLeadByte(unsigned char b);

// Letters of the ANSI code page folded to lower case, as the system's locale maps
// them; characters that differ only in code (two codes of one character) fold alike.
CaseFold AnsiCaseFold();

// Letters of UTF-16 folded to lower case, as the system's locale maps them.
Utf16CaseFold SystemUtf16CaseFold();

// CompareStringW with the user's locale, ignoring case: the fold takes a character's
// lower case only where this finds the two equal.
bool Utf16EqualsIgnoreCase(std::u16string_view a, std::u16string_view b);

// The text in the ANSI code page, or nothing when one of its characters has no exact
// form there: no best-fit stand-in (e for é, \ for ¥) and no default character.
std::optional<std::string> Utf16ToAnsiExactly(std::u16string_view text);
std::u16string AnsiToUtf16(std::string_view ansi);

}  // namespace tavrin
