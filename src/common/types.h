#pragma once
// Value types shared by the subsystems. Portable: no system headers.
#include <cstdint>

namespace tavrin {

// A window handle as a number, so that portable code can hold and compare it.
using WinId = std::uintptr_t;
using ThreadId = std::uint32_t;

struct Point32 {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const Point32&, const Point32&) = default;
};

struct Rect32 {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// Screen coordinates are plain 32-bit numbers that wrap like the machine's; adding
// through uint32_t keeps every sum defined.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// A pixel figure laid out for 96 dots per inch, in pixels of a screen with `dpi`:
// rounded as MulDiv rounds (halves away from zero). Where MulDiv would fail on a
// result outside 32 bits, the result is held at the nearest 32-bit value instead.
inline std::int32_t ScaleForDpi(std::int32_t pixels, std::int32_t dpi) {
  constexpr std::int64_t kDesignDpi = 96;
  const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
  const std::int64_t half = product < 0 ? -kDesignDpi / 2 : kDesignDpi / 2;
  const std::int64_t scaled = (product + half) / kDesignDpi;
  if (scaled > INT32_MAX) return INT32_MAX;
  if (scaled < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(scaled);
}

}  // namespace tavrin
