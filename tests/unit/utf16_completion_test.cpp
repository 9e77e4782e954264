// The completion of a list in Unicode: the code-page rules counted in UTF-16
// characters, a surrogate pair being one character that is never cut.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/utf16_case_fold.h"
#include "ui/drop_down/completion.h"

using tavrin::CompletionOutcome;
using tavrin::Utf16CompletionResult;
using tavrin::Utf16FieldState;
using Entries = std::vector<std::u16string_view>;

namespace {

// Stands in for the system's lower-case mapping: ASCII, Greek and full-width Latin
// capitals, Deseret capitals (outside the Basic Multilingual Plane; only their low
// unit changes), the Kelvin sign, and a capital whose lower case is two units long.
std::u16string LowerCase(std::u16string_view text) {
  // Builds the folded text one unit at a time, so a capital that is a surrogate pair is folded
  // only when both of its units are present.
  std::u16string folded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // ASCII, Greek and full-width Latin capitals each sit 0x20 below their small letters: 'S' 0x53
    // gives 's' 0x73, 'Ω' U+03A9 gives 'ω' U+03C9, and 'Ａ' U+FF21 gives 'ａ' U+FF41.
    if ((c >= u'A' && c <= u'Z') || (c >= u'Α' && c <= u'Ω') || (c >= u'Ａ' && c <= u'Ｚ')) {
      folded += static_cast<char16_t>(c + 0x20);
    } else if (c == u'\u212A') {
      folded += u'k';
    } else if (c == u'İ') {
      folded += u"i\u0307";
    } else if (c == 0xD801 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDC27) {
      // The ++i consumes the low unit, and only that unit changes: 𐐀 is D801 DC00, and DC00 + 0x28
      // = DC28 gives D801 DC28, which is 𐐨.
      folded += {c, static_cast<char16_t>(text[++i] + 0x28)};
    } else {
      folded += c;
    }
  }
  return folded;
}

// Stands in for the system's comparison: it does not take the Kelvin sign for a k.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  // Gives true unless either side holds the Kelvin sign, so this comparison accepts every fold
  // LowerCase makes except that one.
  return a.find(u'\u212A') == std::u16string_view::npos && b.find(u'\u212A') == std::u16string_view::npos;
}

// The static local builds the fold once and shares it across every test in this file.
const tavrin::Utf16CaseFold& TestFold() {
  static const tavrin::Utf16CaseFold fold = tavrin::Utf16CaseFold::FromSystem({LowerCase, EqualsIgnoringCase});
  return fold;
}

// Despite the name, writes ASCII units as they are and each other unit as four hex digits in angle
// brackets, so failure messages stay readable in any console.
std::string Utf8(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      bytes += static_cast<char>(unit);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      // A char16_t has at most four hex digits, so unit >> 12 is always a valid index from 0 to
      // 15.
      bytes += {'<', kHex[unit >> 12], kHex[unit >> 8 & 0xF], kHex[unit >> 4 & 0xF], kHex[unit & 0xF], '>'};
    }
  }
  return bytes;
}

// Turns a result into one string that EXPECT_EQ can compare and print. For PassToField and
// NoChange it ignores Field and CurrentEntry, so such results compare equal whatever those fields
// hold.
std::string Shown(const Utf16CompletionResult& result) {
  switch (result.Kind) {
    case CompletionOutcome::PassToField:
      return "pass to field";
    case CompletionOutcome::NoChange:
      return "no change";
    case CompletionOutcome::Update:
      // The selection is the half-open range [SelStart, SelEnd), counted in characters rather than
      // units.
      return "update '" + Utf8(result.Field.Text) + "' [" + std::to_string(result.Field.SelStart) + "," +
             std::to_string(result.Field.SelEnd) + ") entry " + std::to_string(result.CurrentEntry);
  }
  return "?";
}

Utf16CompletionResult Update(std::u16string text, std::size_t selStart, std::size_t selEnd, int entry) {
  return {CompletionOutcome::Update, {std::move(text), selStart, selEnd}, entry};
}
// Value-initialised result used wherever a row expects the character to be passed on; only its
// Kind reaches the comparison through Shown.
const Utf16CompletionResult kPass{};

// The rows refer to these entries by index, from 0 for "sig" to 3 for "emoji".
const Entries kFourNames{u"sig", u"よろ", u"①", u"emoji"};

}  // namespace

TEST(Utf16Completion, CompletesByCharactersAndNeverCutsASurrogatePair) {
  struct Row {
    const char* rule;
    Entries entries;
    Utf16FieldState field;
    std::u16string character;
    Utf16CompletionResult expected;
  };
  // Worked example for the surrogate row: in "😀 𠮷野家" the characters are 😀, blank, 𠮷, 野 and 家, so
  // typing 😀 selects [1,5). In the Backspace row, the caret at 2 in "a😀" removes the whole pair
  // and leaves "a" with the caret at 1.
  const Row rows[] = {
      {"s completes sig", kFourNames, {u"", 0, 0}, u"s", Update(u"sig", 1, 3, 0)},
      {"よ completes よろ", kFourNames, {u"", 0, 0}, u"よ", Update(u"よろ", 1, 2, 1)},
      {"emo completes emoji", kFourNames, {u"em", 2, 2}, u"o", Update(u"emoji", 3, 5, 3)},
      {"first entry in list order wins, typed case kept",
       {u"Sig", u"sample"},
       {u"", 0, 0},
       u"S",
       Update(u"Sig", 1, 3, 0)},
      {"a surrogate pair is one character", {u"😀 𠮷野家"}, {u"", 0, 0}, u"😀", Update(u"😀 𠮷野家", 1, 5, 0)},
      {"selection counted in characters", {u"😀😀x"}, {u"😀😀x", 1, 3}, u"😀", Update(u"😀😀x", 2, 3, 0)},
      {"half a pair never matches the whole pair", {u"😀x"}, {u"", 0, 0}, u"\xD83D", kPass},
      {"another pair with the same first unit does not match", {u"😀x"}, {u"", 0, 0}, u"😁", kPass},
      {"Greek letters fold", {u"ΩΜΕΓΑ"}, {u"", 0, 0}, u"ω", Update(u"ωΜΕΓΑ", 1, 5, 0)},
      {"full-width letters fold", {u"ＳＩＧ"}, {u"ｓ", 1, 1}, u"ｉ", Update(u"ｓｉＧ", 2, 3, 0)},
      {"Deseret letters fold as pairs", {u"𐐀𐐁"}, {u"", 0, 0}, u"𐐨", Update(u"𐐨𐐁", 1, 2, 0)},
      {"a letter whose fold changes length folds to itself", {u"İx"}, {u"", 0, 0}, u"i", kPass},
      {"that letter still matches itself", {u"İx"}, {u"", 0, 0}, u"İ", Update(u"İx", 1, 2, 0)},
      {"a fold that the comparison refuses is not made", {u"\u212Ax"}, {u"", 0, 0}, u"k", kPass},
      {"no entry begins with the prefix", kFourNames, {u"", 0, 0}, u"q", kPass},
      {"Tab goes to the field", {u"\t"}, {u"", 0, 0}, u"\t", kPass},
      {"Backspace removes a surrogate pair whole", kFourNames, {u"a😀", 2, 2}, u"\b", Update(u"a", 1, 1, -1)},
      {"Backspace removes a selection of pairs", kFourNames, {u"😀😀😀", 1, 3}, u"\b", Update(u"😀", 1, 1, -1)},
      {"Backspace on an empty field",
       kFourNames,
       {u"", 0, 0},
       u"\b",
       Utf16CompletionResult{CompletionOutcome::NoChange, {u"", 0, 0}, -1}},
  };
  for (const Row& row : rows) {
    // Labels any failure with the row's rule, so a broken row can be told from the others in the
    // output.
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(Shown(tavrin::CompleteCharacter(row.field, row.character, row.entries, TestFold())), Shown(row.expected));
  }
}

TEST(Utf16Completion, ListSearchLooksBehindALeadingBracket) {
  const Entries entries{u"[-😀-]", u"[ｓig]", u"Sig"};
  EXPECT_EQ(tavrin::FindListEntry(u"😀", entries, TestFold()), 0);
  // A full-width Ｓ folds to ｓ and matches "[ｓig]" behind its bracket; it does not match "Sig",
  // whose S is ASCII.
  EXPECT_EQ(tavrin::FindListEntry(u"Ｓ", entries, TestFold()), 1);
  EXPECT_EQ(tavrin::FindListEntry(u"s", entries, TestFold()), 2);
  // An empty search text matches no entry, even though every entry begins with it.
  EXPECT_EQ(tavrin::FindListEntry(u"", entries, TestFold()), -1);

  std::optional<tavrin::Utf16ListSearchResult> listSearch;
  // The optional last argument receives the list search made while completing: the text typed so
  // far and the entry it found.
  tavrin::CompleteCharacter(Utf16FieldState{u"", 0, 0}, u"ｓ", entries, TestFold(), &listSearch);
  ASSERT_TRUE(listSearch);
  EXPECT_EQ(listSearch->ListText, u"ｓ");
  EXPECT_EQ(listSearch->ListEntry, 1);
}

TEST(Utf16CaseFold, FoldsWholeCharactersOnly) {
  const tavrin::Utf16CaseFold& fold = TestFold();
  // The emoji has no case and the lone high unit is not a pair, so both stay as they are.
  EXPECT_EQ(fold.Folded(u"SIG ΩＡ𐐀😀\xD801"), u"sig ωａ𐐨😀\xD801");
  EXPECT_TRUE(fold.StartsWithFolded(u"𐐀x", u"𐐨"));
  EXPECT_FALSE(fold.StartsWithFolded(u"𐐀x", u"\xD801")) << "a prefix never ends inside a pair";
  EXPECT_TRUE(fold.StartsWithFolded(u"\xD801x", u"\xD801")) << "a lone surrogate is a character";
  // A default-constructed fold maps nothing, so it compares units exactly.
  EXPECT_TRUE(tavrin::Utf16CaseFold().StartsWithFolded(u"Sig", u"Si")) << "the empty fold folds nothing";
  EXPECT_FALSE(tavrin::Utf16CaseFold().StartsWithFolded(u"Sig", u"si"));
}
