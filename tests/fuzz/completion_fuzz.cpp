// The completion and Backspace engine over random field states and keys. Input,
// NUL-separated: the field's text, the keys, then the list's entries. In the keys, the
// byte 01 and the two bytes after it set the selection; "\b" is Backspace; any other
// byte is a character (a lead byte takes the next one with it).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "ui/drop_down/completion.h"

namespace {

using tavrin::fuzz::Check;
constexpr auto kIsLead = tavrin::IsShiftJisLeadByte;

bool OnCharBoundary(std::string_view text, std::size_t chars) { return chars <= tavrin::CharCount(text, kIsLead); }

// After any key the selection that the completion sets lies inside the text, on
// character boundaries (positions count characters).
void CheckField(const tavrin::FieldState& field) {
  Check(field.SelStart <= field.SelEnd, "the selection is ordered");
  Check(OnCharBoundary(field.Text, field.SelEnd), "the selection lies inside the text");
}

// What the field itself does with a character that the completion passed on.
tavrin::FieldState TypedIntoField(const tavrin::FieldState& field, std::string_view character) {
  const std::size_t count = tavrin::CharCount(field.Text, kIsLead);
  const std::size_t begin = std::min({field.SelStart, field.SelEnd, count});
  const std::size_t end = std::min(std::max(field.SelStart, field.SelEnd), count);
  std::string text = field.Text.substr(0, tavrin::ByteOffsetOfChar(field.Text, begin, kIsLead));
  text.append(character);
  text.append(field.Text.substr(tavrin::ByteOffsetOfChar(field.Text, end, kIsLead)));
  // A lone lead byte left in the text may take the typed character with it.
  const std::size_t caret = std::min(begin + 1, tavrin::CharCount(text, kIsLead));
  return {std::move(text), caret, caret};
}

void CheckCompletion(const tavrin::CompletionResult& result, const std::vector<std::string_view>& entries) {
  Check(result.CurrentEntry >= -1 && result.CurrentEntry < static_cast<int>(entries.size()),
        "the current entry is an entry or none");
  if (result.CurrentEntry < 0) return;
  const std::string& text = result.Field.Text;
  const std::string_view entry = entries[static_cast<std::size_t>(result.CurrentEntry)];
  Check(result.Field.SelEnd == tavrin::CharCount(text, kIsLead), "the completed rest runs to the end");
  const std::size_t typed = tavrin::ByteOffsetOfChar(text, result.Field.SelStart, kIsLead);
  Check(tavrin::fuzz::IsSuffixOf(std::string_view(text).substr(typed), entry), "the rest comes from the entry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> fields = tavrin::fuzz::Fields(tavrin::fuzz::AsText(data, size));
  tavrin::FieldState field{std::string(fields[0]), 0, 0};
  const std::string_view keys = fields.size() > 1 ? fields[1] : std::string_view();
  const std::vector<std::string_view> entries(fields.size() > 2 ? fields.begin() + 2 : fields.end(), fields.end());
  static const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(kIsLead, tavrin::fuzz::AsciiLowerCase);

  for (std::size_t pos = 0; pos < keys.size();) {
    if (keys[pos] == '\x01' && pos + 2 < keys.size()) {
      // Any selection the field may report, reversed or past the end included.
      field.SelStart = static_cast<unsigned char>(keys[pos + 1]);
      field.SelEnd = static_cast<unsigned char>(keys[pos + 2]);
      pos += 3;
      continue;
    }
    const std::string_view character = keys.substr(pos, tavrin::CharLengthAt(keys, pos, kIsLead));
    pos += character.size();
    if (kIsLead(static_cast<unsigned char>(character[0])) && character.size() == 1)
      break;  // keys give whole characters
    const tavrin::CompletionResult result = tavrin::CompleteCharacter(field, character, entries, kIsLead, fold);
    if (result.Kind == tavrin::CompletionResult::Outcome::Update) {
      CheckField(result.Field);
      CheckCompletion(result, entries);
      field = result.Field;
    } else if (result.Kind == tavrin::CompletionResult::Outcome::PassToField) {
      field = TypedIntoField(field, character);
    }
  }
  return 0;
}
