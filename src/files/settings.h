#pragma once
// The values of the settings file and the rules that turn a stored text into a value.
// Portable.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

struct Settings {
  std::int32_t Width = 200;
  std::int32_t Down = 0;
  std::int32_t Right = 0;
  std::u16string EditorPath;  // empty: not set
  bool Preview = true;        // the tip beside the picker that shows a snippet's text
  bool Escapes = false;       // a list's texts mean what their escapes say
  bool Find = true;           // finding snippets by any words of their name or text
  bool Learn = true;          // the memory of which snippets were inserted, and when
};

// Decimal with optional sign, or hexadecimal after "$", "x", "X", "0x" or "0X"
// (32 bits, two's complement); leading blanks skipped; anything else gives fallback.
std::int32_t ParseSettingsInteger(std::string_view text, std::int32_t fallback);
// The same for a text read in UTF-16: a character beyond ASCII is never part of a number.
std::int32_t ParseSettingsInteger(std::u16string_view text, std::int32_t fallback);

// A switch of the view (the preview, finding, the memory of use): off only for a
// number that reads as 0; any other text, and no text (a missing key or section),
// leaves it on.
bool ParseViewSwitch(std::string_view text);
bool ParseViewSwitch(std::u16string_view text);

// On only for the text "1": lists written before the escapes hold backslashes that
// mean themselves, so nothing but the one plain value turns them on.
bool ParseEscapesSetting(std::u16string_view text);

}  // namespace tavrin
