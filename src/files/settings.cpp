#include "files/settings.h"

#include <algorithm>
#include <optional>

namespace tavrin {
namespace {

constexpr std::uint64_t kMaxHex = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxPositive = 2147483647u;
constexpr std::uint64_t kMaxNegative = 2147483648u;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One or more digits of the base and nothing else, with a value up to limit.
// Leading zeros of any number are fine: the value is checked after every digit.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::size_t HexPrefixLength(std::string_view text) {
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  return 0;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
  const auto value = ParseDigits(digits, 16, kMaxHex);
  if (!value) return std::nullopt;
  // The 32 bits are a two's-complement number: FFFFFFFF is -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const auto magnitude = ParseDigits(text, 10, negative ? kMaxNegative : kMaxPositive);
  if (!magnitude) return std::nullopt;
  const auto bits = static_cast<std::uint32_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

}  // namespace

std::int32_t ParseSettingsInteger(std::string_view text, std::int32_t fallback) {
  // Only the blank itself is skipped, and only in front; a tab is not.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const std::size_t prefix = HexPrefixLength(text);
  const auto value = prefix > 0 ? ParseHex(text.substr(prefix)) : ParseDecimal(text);
  return value.value_or(fallback);
}

std::int32_t ParseSettingsInteger(std::u16string_view text, std::int32_t fallback) {
  std::string ascii;
  for (const char16_t unit : text) {
    if (unit >= 0x80) return fallback;
    ascii += static_cast<char>(unit);
  }
  return ParseSettingsInteger(ascii, fallback);
}

bool ParseViewSwitch(std::string_view text) { return ParseSettingsInteger(text, 1) != 0; }
bool ParseViewSwitch(std::u16string_view text) { return ParseSettingsInteger(text, 1) != 0; }

bool ParseEscapesSetting(std::u16string_view text) { return text == u"1"; }

}  // namespace tavrin
