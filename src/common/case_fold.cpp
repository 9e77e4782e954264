#include "common/case_fold.h"

namespace tavrin {

CaseFold::CaseFold(LeadByteTest isLead) {
  for (int b = 0; b < 256; ++b) {
    lead_[b] = isLead(static_cast<unsigned char>(b));
    single_[b] = static_cast<unsigned char>(b);
  }
}

CaseFold CaseFold::FromTextFold(LeadByteTest isLead,
                                const std::function<std::string(std::string_view text)>& foldText) {
  CaseFold fold(isLead);
  std::vector<std::string> singles;
  for (int b = 1; b < 256; ++b) {
    if (b != '\n' && !fold.lead_[b]) singles.emplace_back(1, static_cast<char>(b));
  }
  fold.FoldAll(singles, foldText);
  for (int lead = 1; lead < 256; ++lead) {
    if (!fold.lead_[lead]) continue;
    std::vector<std::string> pairs;
    for (int trail = 1; trail < 256; ++trail) {
      if (trail != '\n') pairs.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
    fold.FoldAll(pairs, foldText);
  }
  return fold;
}

// One call for all the characters; where the result cannot be split back into as
// many pieces (the fold joined or split characters), one call for each.
void CaseFold::FoldAll(const std::vector<std::string>& characters,
                       const std::function<std::string(std::string_view text)>& foldText) {
  std::string joined;
  for (const std::string& character : characters) joined.append(character).push_back('\n');
  const std::string folded = foldText(joined);
  std::vector<std::string_view> pieces;
  for (std::size_t pos = 0; pos < folded.size();) {
    const std::size_t end = folded.find('\n', pos);
    if (end == std::string::npos) break;
    pieces.push_back(std::string_view(folded).substr(pos, end - pos));
    pos = end + 1;
  }
  const bool split = pieces.size() == characters.size();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    SetFold(characters[i], split ? std::string(pieces[i]) : foldText(characters[i]));
  }
}

void CaseFold::SetFold(std::string_view character, std::string_view folded) {
  if (character.size() != folded.size() || character == folded) return;
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) {
    single_[first] = static_cast<unsigned char>(folded[0]);
  } else if (character.size() == 2 && lead_[first]) {
    RowFor(first)[static_cast<unsigned char>(character[1])] =
        static_cast<std::uint16_t>(static_cast<unsigned char>(folded[0]) << 8 | static_cast<unsigned char>(folded[1]));
  }
}

CaseFold::Row& CaseFold::RowFor(unsigned char lead) {
  if (!rows_[lead]) {
    auto row = std::make_unique<Row>();
    for (int trail = 0; trail < 256; ++trail) (*row)[trail] = static_cast<std::uint16_t>(lead << 8 | trail);
    rows_[lead] = std::move(row);
  }
  return *rows_[lead];
}

std::string CaseFold::Folded(std::string_view text) const {
  std::string folded(text);
  for (std::size_t pos = 0; pos < folded.size();) {
    const auto first = static_cast<unsigned char>(folded[pos]);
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
