#pragma once
// Letters of the ANSI code page folded to one case by table, so that comparing names
// without regard to case is a byte loop over prepared data, with no call into the
// system per character. Single-byte characters fold through one table; double-byte
// characters through a row for each lead byte whose characters fold to others.
// A character always folds to one of the same byte length. Portable.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/ansi_text.h"

namespace tavrin {

class CaseFold {
 public:
  // Folds nothing: every character stands for itself.
  explicit CaseFold(LeadByteTest isLead);

  // Builds the table from a fold of whole texts (LCMapString in the program), called
  // once for the single-byte characters and once for each lead byte, each time on
  // all its characters separated by LF. A character whose result has another byte
  // length keeps its own bytes.
  static CaseFold FromTextFold(LeadByteTest isLead, const std::function<std::string(std::string_view text)>& foldText);

  CaseFold(CaseFold&&) = default;
  CaseFold& operator=(CaseFold&&) = default;

  bool IsLead(unsigned char b) const { return lead_[b]; }

  // For each byte, whether a character beginning with it can fold to one that begins
  // with the byte `foldedFirst`: what a search for a folded text looks for before it
  // compares the rest. A lead byte counts also as a character of its own, as it is at
  // the end of a text.
  std::array<bool, 256> StartBytesOf(char foldedFirst) const;

  std::string Folded(std::string_view text) const;

  // True when `character` (one whole character: one byte, or a lead byte and its
  // trail) folds to exactly `folded`.
  bool CharFoldsTo(std::string_view character, std::string_view folded) const {
    if (character.size() != folded.size()) return false;
    if (character.empty()) return true;
    if (character.size() == 1) return static_cast<char>(single_[static_cast<unsigned char>(character[0])]) == folded[0];
    const std::uint16_t pair =
        FoldPair(static_cast<unsigned char>(character[0]), static_cast<unsigned char>(character[1]));
    return static_cast<char>(pair >> 8) == folded[0] && static_cast<char>(pair & 0xFF) == folded[1];
  }

  // True when `text` begins with whole characters that fold to exactly `foldedPrefix`.
  bool StartsWithFolded(std::string_view text, std::string_view foldedPrefix) const {
    const std::size_t size = foldedPrefix.size();
    if (text.size() < size) return false;
    std::size_t pos = 0;
    while (pos < size) {
      const auto first = static_cast<unsigned char>(text[pos]);
      if (lead_[first] && pos + 1 < text.size()) {
        if (pos + 1 == size) return false;  // the prefix would end inside this character
        const std::uint16_t folded = FoldPair(first, static_cast<unsigned char>(text[pos + 1]));
        if (static_cast<char>(folded >> 8) != foldedPrefix[pos] ||
            static_cast<char>(folded & 0xFF) != foldedPrefix[pos + 1]) {
          return false;
        }
        pos += 2;
      } else {
        if (static_cast<char>(single_[first]) != foldedPrefix[pos]) return false;
        ++pos;
      }
    }
    return true;
  }

 private:
  using Row = std::array<std::uint16_t, 256>;  // lead << 8 | trail of each folded character

  std::uint16_t FoldPair(unsigned char lead, unsigned char trail) const {
    const Row* row = rows_[lead].get();
    return row ? (*row)[trail] : static_cast<std::uint16_t>(lead << 8 | trail);
  }
  Row& RowFor(unsigned char lead);
  void SetFold(std::string_view character, std::string_view folded);
  void FoldAll(std::string_view characters, const std::function<std::string(std::string_view text)>& foldText);

  std::array<bool, 256> lead_{};
  std::array<unsigned char, 256> single_{};
  std::array<std::unique_ptr<Row>, 256> rows_{};
};

}  // namespace tavrin
