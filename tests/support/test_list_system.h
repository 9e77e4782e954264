#pragma once
// Snippet lists for the native tests: which kind a list is, and a system whose only
// letters with case are those of ASCII. Portable.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/ansi_text.h"
#include "files/snippet_list.h"
#include "utf16_bytes.h"

namespace tavrin::testing {

// The list's kind of the given character type, or null when it is the other kind.
template <class Char>
const ListKind<Char>* KindOf(const SnippetList& list) {
  return list.Visit([](const auto& kind) -> const ListKind<Char>* {
    if constexpr (std::is_same_v<std::decay_t<decltype(kind)>, ListKind<Char>>) {
      return &kind;
    } else {
      return nullptr;
    }
  });
}

// The names of a list's kind, as views to compare.
template <class Char>
std::vector<std::basic_string_view<Char>> NameViews(const ListKind<Char>& kind) {
  const NameColumn<Char> names = kind.Names();
  std::vector<std::basic_string_view<Char>> views;
  for (std::size_t entry = 0; entry < names.size(); ++entry) views.push_back(names[entry]);
  return views;
}

// Each byte as the UTF-16 unit of the same value, and back: a stand-in for the
// system's conversions under which Shift-JIS bytes can be typed into the field as
// they are.
inline std::u16string BytesAsUnits(std::string_view bytes) {
  std::u16string units;
  for (const char b : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(b));
  return units;
}

inline std::optional<std::string> UnitsAsBytes(std::u16string_view units) {
  std::string bytes;
  for (const char16_t unit : units) {
    if (unit > 0xFF) return std::nullopt;
    bytes += static_cast<char>(unit);
  }
  return bytes;
}

template <class Char>
std::basic_string<Char> AsciiLowerCase(std::basic_string_view<Char> text) {
  std::basic_string<Char> lower(text);
  for (Char& c : lower) c = (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c + 0x20) : c;
  return lower;
}

// Lead bytes as given; ASCII letters fold to lower case (a trail byte is folded
// with its character, never alone). Each fold is made once, at its first use.
inline std::shared_ptr<const ListSystem> AsciiListSystem(LeadByteTest isLead = NoLeadBytes) {
  ListSystem system;
  system.isLead = isLead;
  system.codePageFold = [isLead, fold = std::shared_ptr<const CaseFold>()]() mutable {
    if (!fold) {
      fold = std::make_shared<const CaseFold>(
          CaseFold::FromTextFold(isLead, [](std::string_view text) { return AsciiLowerCase(text); }));
    }
    return fold;
  };
  system.unicodeFold = [] {
    static const auto fold = std::make_shared<const Utf16CaseFold>(Utf16CaseFold::FromSystem(
        {[](std::u16string_view text) { return AsciiLowerCase(text); }, [](auto, auto) { return true; }}));
    return fold;
  };
  return std::make_shared<const ListSystem>(std::move(system));
}

// ASCII, full-width and Deseret letters (a script beyond the Basic Multilingual
// Plane) to lower case: a stand-in for the system's mapping, with letters of both planes.
inline std::u16string TestLowerCase(std::u16string_view text) {
  std::u16string lower(text);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    char16_t& unit = lower[i];
    if ((unit >= u'A' && unit <= u'Z') || (unit >= u'Ａ' && unit <= u'Ｚ')) unit += 0x20;
    // 𐐀 to 𐐧 (D801 DC00 to DC27) become 𐐨 to 𐑏.
    if (unit == 0xD801 && i + 1 < lower.size() && lower[i + 1] >= 0xDC00 && lower[i + 1] <= 0xDC27) lower[++i] += 0x28;
  }
  return lower;
}

// A Unicode list of the text (read from UTF-16 behind its byte-order mark), whose
// letters fold as TestLowerCase says.
inline SnippetList TestUnicodeList(std::u16string_view text) {
  ListSystem system;
  system.unicodeFold = [] {
    static const auto fold = std::make_shared<const Utf16CaseFold>(
        Utf16CaseFold::FromSystem({TestLowerCase, [](auto, auto) { return true; }}));
    return fold;
  };
  return ReadSnippetList(Utf16Bytes(text, false), std::make_shared<const ListSystem>(std::move(system)));
}

}  // namespace tavrin::testing
