// The settings' integer rule against a small reference model. Input: the stored text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/settings.h"
#include "fuzz_support.h"

namespace {

// Passed to the parser and used for every text the reference rejects, so a rejection on either
// side is compared as this value.
constexpr std::int32_t kFallback = 0x5EED;

// Empty digits fail, so "0x", "$" or a lone "-" is rejected.
bool AllOf(std::string_view digits, std::string_view allowed) {
  return !digits.empty() && digits.find_first_not_of(allowed) == std::string_view::npos;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  // An all-zero string keeps one "0", so its significant length is 1.
  return first == std::string_view::npos ? "0" : digits.substr(first);
}

// Hexadecimal: at most 8 significant digits, read as 32 bits of two's complement.
// Decimal: at most 10 significant digits, checked against the range in 64 bits.
std::optional<std::int32_t> Reference(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Only leading spaces are skipped; a trailing space or any other byte makes the digit test fail.
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (!text.starts_with(prefix)) continue;
    const std::string_view digits = text.substr(prefix.size());
    if (!AllOf(digits, "0123456789abcdefABCDEF") || WithoutLeadingZeros(digits).size() > 8) return std::nullopt;
    // Eight hex digits fit stoul's unsigned long, and the cast wraps, so "0xFFFFFFFF" gives -1.
    return static_cast<std::int32_t>(std::stoul(std::string(digits), nullptr, 16));
  }
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (!AllOf(text, "0123456789") || WithoutLeadingZeros(text).size() > 10) return std::nullopt;
  // At most ten digits always fit in 64 bits, so stoll cannot overflow; "-2147483648" passes the
  // range test below and "2147483648" does not.
  const std::int64_t magnitude = std::stoll(std::string(WithoutLeadingZeros(text)));
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = tavrin::fuzz::AsText(data, size);
  tavrin::fuzz::Check(tavrin::ParseSettingsInteger(text, kFallback) == Reference(text).value_or(kFallback),
                      "the integer rule agrees with the reference model");
  return 0;
}
