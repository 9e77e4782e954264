#pragma once
// A list file's bytes in UTF-16 of either byte order, behind its byte-order mark.
// Portable, for the native tests as for those under Wine.
#include <string>
#include <string_view>

namespace tavrin::testing {

inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

}  // namespace tavrin::testing
