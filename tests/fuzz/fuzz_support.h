#pragma once
// Shared by the fuzz targets: invariant checks that stop the run with a message, the
// input cut into NUL-separated fields, and the comparers the targets use.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::fuzz {

// libFuzzer reports the abort with the input that caused it.
inline void Check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input's fields, split at NUL bytes; at least one (possibly empty) field.
inline std::vector<std::string_view> Fields(std::string_view input) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\0', start);
    fields.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

inline char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Letters of ASCII compared without regard to case, every other byte as it is.
inline bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// A comparer as loose as a locale's can be: names of different lengths may be equal
// (full-width and half-width forms, ignorable characters).
inline bool LooseEquals(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  return FoldAscii(a.front()) == FoldAscii(b.front());
}

// The ASCII fold as a text fold, for the completion's table.
inline std::string AsciiLowerCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return folded;
}

inline bool IsSuffixOf(std::string_view part, std::string_view whole) {
  return part.size() <= whole.size() && whole.substr(whole.size() - part.size()) == part;
}

}  // namespace tavrin::fuzz
