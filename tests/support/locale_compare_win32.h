#pragma once
// The locale's own comparison that ignores case, CompareStringA and CompareStringW
// with NORM_IGNORECASE: what the program's folds are held against.
#include <windows.h>

#include <climits>
#include <string_view>

#include "common/text_convert_win32.h"

namespace tavrin::testing {

inline bool AnsiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  if (a.size() > INT_MAX || b.size() > INT_MAX) return false;
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

inline bool Utf16EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return tavrin::Utf16EqualsIgnoreCase(a, b);
}

}  // namespace tavrin::testing
