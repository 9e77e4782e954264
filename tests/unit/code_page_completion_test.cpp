// A code-page list completed from a field that holds UTF-16: a character that the
// code page cannot hold never matches a name, and is never rewritten.
#include "ui/drop_down/code_page_completion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using tavrin::CompletionOutcome;
using tavrin::Utf16CompletionResult;
using tavrin::Utf16FieldState;

namespace {

// A code page of ASCII and the katakana so (83 5C); everything else cannot be held.
// The system's best-fit conversion would turn é into e; this one never does.
std::optional<std::string> ToCodePage(std::u16string_view text) {
  // Converts unit by unit and gives nullopt for the whole text as soon as one unit is neither
  // ASCII nor ソ.
  std::string bytes;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      bytes += static_cast<char>(unit);
    } else if (unit == u'ソ') {
      bytes += "\x83\x5C";
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

std::u16string ToUtf16(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only the pair 83 5C becomes ソ; any other byte, a lone 83 included, becomes the unit of the
    // same value.
    const bool so = bytes[i] == '\x83' && i + 1 < bytes.size() && bytes[i + 1] == '\x5C';
    text += so ? u'ソ' : static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
    if (so) ++i;
  }
  return text;
}

const tavrin::CodePageConversion kConversion{ToCodePage, ToUtf16};

std::string AsciiLowerCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return folded;
}

const tavrin::CaseFold& TestFold() {
  // The lead-byte test keeps a trail byte from being folded on its own: the 5C of ソ is never seen
  // as a letter.
  static const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(tavrin::IsShiftJisLeadByte, AsciiLowerCase);
  return fold;
}

// Reduces a result to one string so that a failure prints kind, text, selection and entry
// together; units above 0x7F print as "<U>" to keep the message readable.
std::string Shown(const Utf16CompletionResult& result) {
  if (result.Kind == CompletionOutcome::PassToField) return "pass to field";
  if (result.Kind == CompletionOutcome::NoChange) return "no change";
  std::string text;
  for (const char16_t unit : result.Field.Text) text += unit < 0x80 ? std::string(1, char(unit)) : "<U>";
  return "update '" + text + "' [" + std::to_string(result.Field.SelStart) + "," + std::to_string(result.Field.SelEnd) +
         ") entry " + std::to_string(result.CurrentEntry);
}

// Builds an Update result; rows that expect {} compare against a default-constructed result
// instead.
Utf16CompletionResult Update(std::u16string text, std::size_t selStart, std::size_t selEnd, int entry) {
  return {CompletionOutcome::Update, {std::move(text), selStart, selEnd}, entry};
}

}  // namespace

TEST(CodePageCompletion, CharactersTheCodePageCannotHoldNeverMatchAndAreNeverRewritten) {
  // Indices used by the rows: exit 0, sig 1, ソ-x 2, ek 3, a 4.
  const std::vector<std::string_view> entries{"exit", "sig", "\x83\x5C-x", "ek", "a"};
  struct Row {
    const char* rule;
    Utf16FieldState field;
    std::u16string character;
    Utf16CompletionResult expected;
  };
  const Row rows[] = {
      {"é typed alone completes nothing", {u"", 0, 0}, u"é", {}},
      {"a name after é is not looked for", {u"é", 1, 1}, u"x", {}},
      {"😀ék and Backspace removes k alone", {u"😀ék", 3, 3}, u"\b", Update(u"😀é", 2, 2, -1)},
      {"Backspace removes the emoji whole", {u"😀é", 1, 1}, u"\b", Update(u"é", 0, 0, -1)},
      {"the typed character replaces a selected é", {u"sé", 1, 2}, u"i", Update(u"sig", 2, 3, 1)},
      {"what the code page holds completes as before", {u"", 0, 0}, u"s", Update(u"sig", 1, 3, 1)},
      {"the rest of the name comes converted", {u"", 0, 0}, u"ソ", Update(u"ソ-x", 1, 3, 2)},
      {"letter case of the typed part is kept", {u"E", 1, 1}, u"K", Update(u"EK", 2, 2, 3)},
      {"a name typed whole leaves the caret at its end", {u"", 0, 0}, u"a", Update(u"a", 1, 1, 4)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(Shown(tavrin::CompleteCharacter(row.field, row.character, entries, TestFold(), kConversion)),
              Shown(row.expected));
  }
}

TEST(CodePageCompletion, ListSearchOfATextTheCodePageCannotHoldFindsNothing) {
  const std::vector<std::string_view> entries{"[exit]", "sig"};
  // "é" cannot be converted, so nothing is found, while "E", which converts, finds entry 0.
  EXPECT_EQ(tavrin::FindListEntry(u"é", entries, TestFold(), kConversion), -1);
  EXPECT_EQ(tavrin::FindListEntry(u"E", entries, TestFold(), kConversion), 0);

  std::optional<tavrin::Utf16ListSearchResult> listSearch;
  // The optional last argument receives the list search made for the typed text: the text is kept
  // as typed and the entry is -1.
  tavrin::CompleteCharacter(Utf16FieldState{u"", 0, 0}, u"é", entries, TestFold(), kConversion, &listSearch);
  ASSERT_TRUE(listSearch);
  EXPECT_EQ(listSearch->ListText, u"é");
  EXPECT_EQ(listSearch->ListEntry, -1);
}
