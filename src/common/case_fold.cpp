/*
 * Builds a case-fold table for a code page from a text-folding function, then folds strings with
 * it. FromTextFold passes every single-byte character, and then every pair for each lead byte,
 * through FoldAll. FoldAll stores through SetFold only the folds that keep the byte length. Single
 * bytes map through single_. Pairs map through a 256-entry row that is made for a lead byte only
 * when one of its pairs folds to something else. Folded and StartBytesOf only read the tables once
 * they are built.
 */
#include "common/case_fold.h"

#include <algorithm>

namespace tavrin {

// The table starts as the identity: each byte folds to itself, and no rows exist.
CaseFold::CaseFold(LeadByteTest isLead) {
  for (int b = 0; b < 256; ++b) {
    lead_[b] = isLead(static_cast<unsigned char>(b));
    single_[b] = static_cast<unsigned char>(b);
  }
}

CaseFold CaseFold::FromTextFold(LeadByteTest isLead,
                                const std::function<std::string(std::string_view text)>& foldText) {
  CaseFold fold(isLead);
  std::string characters;
  for (int b = 1; b < 256; ++b) {
    // Byte 0 is left out, LF because it separates the characters in the batch, and lead bytes
    // because they never stand alone.
    if (b != '\n' && !fold.lead_[b]) characters.append({static_cast<char>(b), '\n'});
  }
  fold.FoldAll(characters, foldText);
  for (int lead = 1; lead < 256; ++lead) {
    if (!fold.lead_[lead]) continue;
    characters.clear();
    // All 254 trail bytes (1 to 255 except LF) with this lead go to the folder in one batch.
    for (int trail = 1; trail < 256; ++trail) {
      if (trail != '\n') characters.append({static_cast<char>(lead), static_cast<char>(trail), '\n'});
    }
    fold.FoldAll(characters, foldText);
  }
  return fold;
}

// characters: each followed by LF. One call for all of them; where the result cannot
// be cut back into as many pieces (the fold joined or split characters), one call
// for each.
void CaseFold::FoldAll(std::string_view characters, const std::function<std::string(std::string_view text)>& foldText) {
  const std::string folded = foldText(characters);
  const bool split =
      std::count(folded.begin(), folded.end(), '\n') == std::count(characters.begin(), characters.end(), '\n');
  std::size_t from = 0;
  std::size_t to = 0;
  while (from < characters.size()) {
    const std::size_t fromEnd = characters.find('\n', from);
    const std::string_view character = characters.substr(from, fromEnd - from);
    if (split) {
      const std::size_t toEnd = folded.find('\n', to);
      SetFold(character, std::string_view(folded).substr(to, toEnd - to));
      to = toEnd + 1;
    } else {
      SetFold(character, foldText(character));
    }
    from = fromEnd + 1;
  }
}

void CaseFold::SetFold(std::string_view character, std::string_view folded) {
  // A fold that changes the length or changes nothing is not stored, so that entry stays the
  // identity.
  if (character.size() != folded.size() || character == folded) return;
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) {
    single_[first] = static_cast<unsigned char>(folded[0]);
  } else if (character.size() == 2 && lead_[first]) {
    // The folded pair is stored with its lead in the high byte and its trail in the low byte.
    RowFor(first)[static_cast<unsigned char>(character[1])] =
        static_cast<std::uint16_t>(static_cast<unsigned char>(folded[0]) << 8 | static_cast<unsigned char>(folded[1]));
  }
}

CaseFold::Row& CaseFold::RowFor(unsigned char lead) {
  if (!rows_[lead]) {
    auto row = std::make_unique<Row>();
    // A new row starts as the identity, lead << 8 | trail, so trails that were never set keep
    // their bytes.
    for (int trail = 0; trail < 256; ++trail) (*row)[trail] = static_cast<std::uint16_t>(lead << 8 | trail);
    rows_[lead] = std::move(row);
  }
  return *rows_[lead];
}

std::array<bool, 256> CaseFold::StartBytesOf(char foldedFirst) const {
  const auto wanted = static_cast<unsigned char>(foldedFirst);
  std::array<bool, 256> starts{};
  for (int b = 0; b < 256; ++b) {
    starts[b] = single_[b] == wanted;
    if (!lead_[b] || starts[b]) continue;
    const Row* row = rows_[b].get();
    // A lead byte can start a character whose folded first byte is wanted if any pair in its row
    // folds to that lead. With no row, the pair keeps its own lead, so only b == wanted counts.
    starts[b] =
        row ? std::any_of(row->begin(), row->end(), [wanted](std::uint16_t pair) { return pair >> 8 == wanted; })
            : b == wanted;
  }
  return starts;
}

std::string CaseFold::Folded(std::string_view text) const {
  std::string folded(text);
  for (std::size_t pos = 0; pos < folded.size();) {
    const auto first = static_cast<unsigned char>(folded[pos]);
    // A lead byte in the last position is folded as a single byte, as CharLengthAt treats it.
    if (lead_[first] && pos + 1 < folded.size()) {
      const std::uint16_t pair = FoldPair(first, static_cast<unsigned char>(folded[pos + 1]));
      folded[pos] = static_cast<char>(pair >> 8);
      folded[pos + 1] = static_cast<char>(pair & 0xFF);
      pos += 2;
    } else {
      folded[pos] = static_cast<char>(single_[first]);
      ++pos;
    }
  }
  return folded;
}

}  // namespace tavrin
