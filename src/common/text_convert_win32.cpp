/*
 * Converts text between the ANSI code page, UTF-8 and UTF-16 through MultiByteToWideChar and
 * WideCharToMultiByte, with every conversion passing through wide text. It also hands the system's
 * locale lower-casing to CaseFold and Utf16CaseFold, which call it over whole tables of characters
 * once and keep the results. The lead-byte table is read from the system on first use and kept.
 * Utf16ToAnsiExactly adds checks that refuse text the code page cannot hold unchanged.
 */
#include "common/text_convert_win32.h"

#include <array>
#include <climits>

namespace tavrin {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  // Empty text, or text over INT_MAX, yields empty text because the system takes an int length; a
  // failed measuring call gives a count of 0, and so empty text too.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  // The first call, with no buffer, only measures; the second fills a buffer of exactly that size.
  const int count = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), count);
  return wide;
}

std::string FromWide(UINT codePage, std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int size = static_cast<int>(wide.size());
  const int count = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), count, nullptr, nullptr);
  return text;
}

}  // namespace

std::wstring AnsiToWide(std::string_view ansi) { return ToWide(CP_ACP, ansi); }
std::string WideToAnsi(std::wstring_view wide) { return FromWide(CP_ACP, wide); }
std::wstring Utf8ToWide(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }
std::string WideToUtf8(std::wstring_view wide) { return FromWide(CP_UTF8, wide); }
std::string AnsiToUtf8(std::string_view ansi) { return WideToUtf8(AnsiToWide(ansi)); }
std::string Utf16ToUtf8(std::u16string_view text) { return WideToUtf8(AsWide(text)); }

namespace {

std::array<bool, 256> AnsiLeadBytes() {
  std::array<bool, 256> lead{};
  // IsDBCSLeadByte tests against the system's ANSI code page.
  for (int b = 0; b < 256; ++b) lead[b] = IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE;
  return lead;
}

// The text through the system's own lower-case mapping of its characters.
std::string AnsiLowerCase(std::string_view text) {
  std::wstring wide = AnsiToWide(text);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::wstring lower(wide.size(), L'\0');
  // The output room equals the input length, so a mapping that would lengthen the text fails and
  // the text is kept as it came.
  if (LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), size, lower.data(), size) != size) {
    return std::string(text);
  }
  return WideToAnsi(lower);
}

}  // namespace

bool IsAnsiLeadByte(unsigned char b) {
  // Built on the first call only; later calls read the kept table.
  static const std::array<bool, 256> lead = AnsiLeadBytes();
  return lead[b];
}

CaseFold AnsiCaseFold() { return CaseFold::FromTextFold(IsAnsiLeadByte, AnsiLowerCase); }

namespace {

// The text through the system's own lower-case mapping of its characters; the text
// itself where that fails.
std::u16string Utf16LowerCase(std::u16string_view text) {
  if (text.empty() || text.size() > INT_MAX) return std::u16string(text);
  const wchar_t* const source = AsWide(text).data();
  const int size = static_cast<int>(text.size());
  // The needed length is asked for first, since a lower case may be longer than its source.
  const int needed = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, source, size, nullptr, 0);
  if (needed <= 0) return std::u16string(text);
  std::u16string lower(static_cast<std::size_t>(needed), u'\0');
  wchar_t* const target = reinterpret_cast<wchar_t*>(lower.data());
  if (LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, source, size, target, needed) != needed) {
    return std::u16string(text);
  }
  return lower;
}

}  // namespace

Utf16CaseFold SystemUtf16CaseFold() { return Utf16CaseFold::FromSystem({Utf16LowerCase, Utf16EqualsIgnoreCase}); }

bool Utf16EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  // Two empty texts are equal and one empty text never is, with no call to the system.
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  if (a.size() > INT_MAX || b.size() > INT_MAX) return false;
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, AsWide(a).data(), static_cast<int>(a.size()),
                        AsWide(b).data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

// Where the code page is UTF-8 (65001) the system takes neither the best-fit flag nor
// the default-character report, and UTF-8 holds every character but a lone surrogate.
// Elsewhere a character without an exact form either reports the default character
// or, where two characters share one code, does not come back unchanged.
std::optional<std::string> Utf16ToAnsiExactly(std::u16string_view text) {
  if (text.empty()) return std::string();
  if (text.size() > INT_MAX) return std::nullopt;
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* const reportDefault = utf8 ? nullptr : &usedDefault;
  const std::wstring_view wide = AsWide(text);
  const int size = static_cast<int>(wide.size());
  // Measuring already reports a default character, or for UTF-8 a lone surrogate as a count of 0,
  // so such text fails here before a buffer is made.
  const int count = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, reportDefault);
  if (count <= 0 || usedDefault) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(count), '\0');
  // The filling call reports the default character again, and the round trip back to wide text
  // catches a character written as the code of another.
  if (WideCharToMultiByte(CP_ACP, flags, wide.data(), size, ansi.data(), count, nullptr, reportDefault) != count ||
      usedDefault || AnsiToWide(ansi) != wide) {
    return std::nullopt;
  }
  return ansi;
}

std::u16string AnsiToUtf16(std::string_view ansi) {
  const std::wstring wide = AnsiToWide(ansi);
  // The wide result is viewed as char16_t and copied into the returned string.
  return std::u16string(AsUtf16(wide));
}

}  // namespace tavrin
