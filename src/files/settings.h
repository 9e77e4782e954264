#pragma once
// The four values of the settings file and the rule that turns a stored text into
// an integer. Portable.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

struct Settings {
  std::int32_t Width = 200;
  std::int32_t Down = 0;
  std::int32_t Right = 0;
  std::string EditorPath;  // empty: not set
};

// Decimal with optional sign, or hexadecimal after "$", "x", "X", "0x" or "0X"
// (32 bits, two's complement); leading blanks skipped; anything else gives fallback.
std::int32_t ParseSettingsInteger(std::string_view text, std::int32_t fallback);

}  // namespace tavrin
