#include "common/text_convert_win32.h"

#include <array>
#include <climits>

namespace tavrin {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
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
std::string AnsiToUtf8(std::string_view ansi) { return FromWide(CP_UTF8, AnsiToWide(ansi)); }

namespace {

std::array<bool, 256> AnsiLeadBytes() {
  std::array<bool, 256> lead{};
  for (int b = 0; b < 256; ++b) lead[b] = IsDBCSLeadByte(static_cast<BYTE>(b)) != FALSE;
  return lead;
}

// The text through the system's own lower-case mapping of its characters.
std::string AnsiLowerCase(std::string_view text) {
  std::wstring wide = AnsiToWide(text);
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::wstring lower(wide.size(), L'\0');
  if (LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), size, lower.data(), size) != size) {
    return std::string(text);
  }
  return WideToAnsi(lower);
}

}  // namespace

bool IsAnsiLeadByte(unsigned char b) {
  static const std::array<bool, 256> lead = AnsiLeadBytes();
  return lead[b];
}

CaseFold AnsiCaseFold() { return CaseFold::FromTextFold(IsAnsiLeadByte, AnsiLowerCase); }

bool AnsiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  if (a.size() > INT_MAX || b.size() > INT_MAX) return false;
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace tavrin
