#include "ui/drop_down/completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;
using tavrin::CompletionResult;
using tavrin::FieldState;
using tavrin::IsShiftJisLeadByte;
using Outcome = CompletionResult::Outcome;
using Entries = std::vector<std::string>;

namespace {

// Shift-JIS: katakana so, fu, to, and the full-width Latin letters S, s, i, g.
const std::string kSo = "\x83\x5C";
const std::string kFu = "\x83\x74";
const std::string kTo = "\x83\x67";
const std::string kWideUpperS = "\x82\x72";
const std::string kWideLowerS = "\x82\x93";
const std::string kWideLowerI = "\x82\x89";
const std::string kWideLowerG = "\x82\x87";

// Folds one character. A single byte is lowered only when it is in the range A to Z. A two-byte
// character with lead 0x82 and a second byte from 0x60 to 0x79 gets 0x21 added to its second byte.
// The result packs the lead into the high byte, so kWideUpperS, 0x82 0x72, becomes 0x82 0x93,
// which is kWideLowerS.
unsigned FoldedChar(std::string_view ch) {
  unsigned first = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) return (first >= 'A' && first <= 'Z') ? first + 0x20 : first;
  unsigned second = static_cast<unsigned char>(ch[1]);
  if (first == 0x82 && second >= 0x60 && second <= 0x79) second += 0x21;
  return first << 8 | second;
}

// Stands in for the system's lower-case mapping: folds ASCII letters and the
// full-width Latin letters, character by character, so a trail byte that looks like
// an ASCII letter is never folded. The completion must leave folding to it.
std::string FoldText(std::string_view text) {
  std::string folded;
  // CharLengthAt decides between one and two bytes, so FoldedChar always receives the bytes of one
  // whole character and never looks at a trail byte alone.
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = tavrin::CharLengthAt(text, pos, IsShiftJisLeadByte);
    const unsigned ch = FoldedChar(text.substr(pos, length));
    // Only a two-byte character writes its lead back; the low byte is written for both lengths.
    if (length == 2) folded += static_cast<char>(ch >> 8);
    folded += static_cast<char>(ch & 0xFF);
    pos += length;
  }
  return folded;
}

// Building the fold calls FoldText while it fills its table, so a function-local static keeps that
// to one build shared by every test.
const tavrin::CaseFold& TestFold() {
  static const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(IsShiftJisLeadByte, FoldText);
  return fold;
}

// The views point into the strings of entries, so that vector must outlive them. Each caller
// passes one that lives through the whole expression using the views.
std::vector<std::string_view> Views(const Entries& entries) { return {entries.begin(), entries.end()}; }

// Printable ASCII passes through and every other byte shows as <XX> in hex. For example, bytes
// 0x83 0x5C show as <83>\, which keeps double-byte text readable in failure output.
std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += {'<', kHex[byte >> 4], kHex[byte & 0xF], '>'};
    }
  }
  return shown;
}

std::string Shown(const FieldState& field) {
  // Renders the text and then the selection as a half-open range in stored order, so a reversed
  // selection shows as [3,1).
  return "'" + Shown(field.Text) + "' [" + std::to_string(field.SelStart) + "," + std::to_string(field.SelEnd) + ")";
}

// Only Update prints its field and entry. The other two outcomes ignore those members, so their
// expected values can leave them at defaults.
std::string Shown(const CompletionResult& result) {
  switch (result.Kind) {
    case Outcome::PassToField:
      return "pass to field";
    case Outcome::NoChange:
      return "no change";
    case Outcome::Update:
      return "update " + Shown(result.Field) + " entry " + std::to_string(result.CurrentEntry);
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

// Builds an expected update. Selection bounds and entry are counted in characters and list
// positions, with -1 for no entry.
CompletionResult Update(std::string text, std::size_t selStart, std::size_t selEnd, int entry) {
  return {Outcome::Update, {std::move(text), selStart, selEnd}, entry};
}
// Expected results for the outcomes that carry no field. Their field and entry are never compared,
// because Shown drops them.
const CompletionResult kPass{Outcome::PassToField, {}, -1};
const CompletionResult kNoChange{Outcome::NoChange, {}, -1};

// No pointer for the list-search result is passed, so these rows check only the returned outcome.
CompletionResult Complete(const FieldState& field, std::string_view character, const Entries& entries) {
  return tavrin::CompleteCharacter(field, character, Views(entries), IsShiftJisLeadByte, TestFold());
}

struct Row {
  const char* rule;
  Entries entries;
  FieldState field;
  std::string character;
  CompletionResult expected;
};

// Each row is compared as rendered text under a trace of its rule, so every row runs and each
// failure names its rule.
void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(Shown(Complete(row.field, row.character, row.entries)), Shown(row.expected));
  }
}

// List order matters: Sig comes first, so typing s completes to Sig, and only a following a moves
// on to sample.
const Entries kSigSample{"Sig", "sample"};

}  // namespace

TEST(Completion, TypedCharacterCompletesFromFirstEntryThatBeginsWithPrefix) {
  // After a completion, the typed part keeps its own case and the rest of the entry is selected.
  // Typing s on an empty field gives sig with [1,3) selected and entry 0. When the entry adds
  // nothing, the caret sits at the end, as in siG [3,3).
  CheckRows({
      {"first entry in list order wins, typed letter keeps its case",
       kSigSample,
       {"", 0, 0},
       "s",
       Update("sig", 1, 3, 0)},
      {"selection is replaced by the character before searching",
       kSigSample,
       {"sig", 1, 3},
       "a",
       Update("sample", 2, 6, 1)},
      {"caret inside the text: whole text is the prefix", kSigSample, {"sa", 0, 0}, "m", Update("sample", 3, 6, 1)},
      {"selection in the middle: only what stands before it counts",
       {"sample"},
       {"sample", 2, 4},
       "m",
       Update("sample", 3, 6, 0)},
      {"reversed selection counts from its smaller end", kSigSample, {"sig", 3, 1}, "a", Update("sample", 2, 6, 1)},
      {"selection running past the end is cut at the end", kSigSample, {"sig", 1, 99}, "a", Update("sample", 2, 6, 1)},
      {"selection wholly past the end is a caret at the end", {"sample"}, {"sa", 5, 9}, "m", Update("sample", 3, 6, 0)},
      {"entry as long as the prefix: nothing left to select", {"sig"}, {"si", 2, 2}, "G", Update("siG", 3, 3, 0)},
      {"entry shorter than the prefix never matches", {"s"}, {"s", 1, 1}, "a", kPass},
      {"empty names are entries, skipped by any prefix", {"", "sig"}, {"", 0, 0}, "s", Update("sig", 1, 3, 1)},
      {"no entry begins with the prefix: field takes it", kSigSample, {"", 0, 0}, "q", kPass},
      {"empty list never completes", {}, {"", 0, 0}, "s", kPass},
      {"Tab goes to the field", {"\t"}, {"", 0, 0}, "\t", kPass},
      {"empty character goes to the field", {"sig"}, {"s", 1, 1}, "", kPass},
  });
}

TEST(Completion, DoubleByteCharacterCountsAsOne) {
  const std::string soFuTo = kSo + kFu + kTo;
  // Selection bounds count characters here. For soFuTo, [1,3) covers kFu and kTo, which is four
  // bytes. In the full-width row the typed kWideLowerS is kept and the rest comes from the entry,
  // since the match uses the fold.
  CheckRows({
      {"double-byte name completes by characters", {soFuTo}, {"", 0, 0}, kSo, Update(soFuTo, 1, 3, 0)},
      {"caret after a double-byte character", {"x", soFuTo}, {kSo, 1, 1}, kFu, Update(soFuTo, 2, 3, 1)},
      {"selection in the middle of a double-byte name", {soFuTo}, {soFuTo, 1, 2}, kFu, Update(soFuTo, 2, 3, 0)},
      {"selection bounds in characters, not bytes", {soFuTo}, {soFuTo, 2, 3}, kTo, Update(soFuTo, 3, 3, 0)},
      {"comparer folds full-width letters",
       {kWideUpperS + kWideLowerI + kWideLowerG},
       {"", 0, 0},
       kWideLowerS,
       Update(kWideLowerS + kWideLowerI + kWideLowerG, 1, 3, 0)},
      {"trail byte equal to an ASCII letter is not a letter", {"\x83\x61"}, {"", 0, 0}, "\x83\x41", kPass},
      {"lone lead byte at the end of an entry is one character", {"s\x83"}, {"", 0, 0}, "s", Update("s\x83", 1, 2, 0)},
      {"entry of a lone lead byte is shorter than a double-byte prefix", {"\x83"}, {"", 0, 0}, kSo, kPass},
  });
}

TEST(Completion, BackspaceRemovesSelectionOrCharacterBeforeCaret) {
  const std::string soFuTo = kSo + kFu + kTo;
  // Every Backspace update sets the entry to -1, dropping the marked entry. With no selection and
  // nothing before the caret, or with an empty field, the result is NoChange rather than an
  // update.
  CheckRows({
      {"after a completion removes the completed rest", kSigSample, {"sig", 1, 3}, "\b", Update("s", 1, 1, -1)},
      {"inside the text removes the character before the caret",
       kSigSample,
       {"sig", 2, 2},
       "\b",
       Update("sg", 1, 1, -1)},
      {"caret at the start, nothing selected: nothing changes", kSigSample, {"sig", 0, 0}, "\b", kNoChange},
      {"double-byte character goes as a whole", kSigSample, {soFuTo, 2, 2}, "\b", Update(kSo + kTo, 1, 1, -1)},
      {"selection of double-byte characters", kSigSample, {soFuTo, 1, 3}, "\b", Update(kSo, 1, 1, -1)},
      {"reversed selection", kSigSample, {"sig", 3, 1}, "\b", Update("s", 1, 1, -1)},
      {"selection running past the end", kSigSample, {"sig", 1, 9}, "\b", Update("s", 1, 1, -1)},
      {"caret past the end removes the last character", kSigSample, {"sig", 7, 7}, "\b", Update("si", 2, 2, -1)},
      {"lone lead byte at the end is one character", kSigSample, {"a\x83", 2, 2}, "\b", Update("a", 1, 1, -1)},
      {"empty field: nothing changes", kSigSample, {"", 0, 0}, "\b", kNoChange},
      {"empty field with a stale selection: nothing changes", kSigSample, {"", 2, 5}, "\b", kNoChange},
  });
}

namespace {

// What the window does with each character: apply the completion, or let the field put
// the character in place of the selection. One step renders as "key: field entry".
std::string Typed(FieldState& field, int& entry, std::string_view character, const Entries& entries) {
  // NoChange leaves both the field and the entry as they were.
  const CompletionResult result = Complete(field, character, entries);
  if (result.Kind == Outcome::Update) {
    field = result.Field;
    // The entry changes only on Update, so a key passed to the field keeps the previous entry, as
    // in 'sx' entry 0.
    entry = result.CurrentEntry;
  } else if (result.Kind == Outcome::PassToField) {
    // Mimics the field taking a passed key: the character replaces the selection and the caret
    // lands one past its start. That caret holds only for the one-byte keys used in these
    // sequences.
    const std::size_t begin = std::min(field.SelStart, field.SelEnd);
    field.Text.replace(begin, std::max(field.SelStart, field.SelEnd) - begin, character);
    field.SelStart = field.SelEnd = begin + 1;
  }
  return Shown(field) + " entry " + std::to_string(entry);
}

}  // namespace

TEST(Completion, TypingSequences) {
  struct SequenceRow {
    const char* rule;
    std::vector<std::string_view> keys;
    std::vector<std::string> expected;
  };
  const SequenceRow rows[] = {
      {"complete, narrow, Backspace",
       {"s", "a", "\b"},
       {"'sig' [1,3) entry 0", "'sample' [2,6) entry 1", "'sa' [2,2) entry -1"}},
      {"a miss goes to the field; later keys search the whole text again",
       {"s", "x", "\b", "a"},
       {"'sig' [1,3) entry 0", "'sx' [2,2) entry 0", "'s' [1,1) entry -1", "'sample' [2,6) entry 1"}},
  };
  for (const SequenceRow& row : rows) {
    SCOPED_TRACE(row.rule);
    // Each sequence starts from an empty field with no entry marked.
    FieldState field;
    int entry = -1;
    std::vector<std::string> steps;
    for (const std::string_view key : row.keys) steps.push_back(Typed(field, entry, key, kSigSample));
    EXPECT_EQ(steps, row.expected);
  }
}

// The window spares the list box its own search by knowing what it finds: an entry
// that begins with the text, also behind a leading "[" or "[-".
TEST(Completion, ListSearchFindsWhatTheListBoxFinds) {
  // A bracketed name comes before the plain name it also matches, which the si row relies on to
  // find index 1 rather than 2.
  const Entries entries{"[-c-]", "[sig]", "Sig", "sample", kWideUpperS + kWideLowerI};
  struct ListRow {
    const char* rule;
    std::string text;
    int entry;
  };
  const ListRow rows[] = {
      {"plain prefix, letter case ignored", "SA", 3},
      {"behind a leading bracket, before the plain match", "si", 1},
      {"behind a leading bracket and hyphen", "C", 0},
      {"the bracket itself", "[s", 1},
      {"full-width letters fold", kWideLowerS, 4},
      {"no entry", "x", -1},
      {"empty text finds nothing", "", -1},
  };
  for (const ListRow& row : rows) {
    SCOPED_TRACE(row.rule);
    // FindListEntry returns the index of the first match, or -1 when there is none, including for
    // empty text.
    EXPECT_EQ(tavrin::FindListEntry(row.text, Views(entries), TestFold()), row.entry);
  }
  // The completion hands on the same answer for a prefix it leaves to the field.
  std::optional<tavrin::ListSearchResult> found;
  // With s, the completion finds Sig at index 2, because the bracketed names do not begin with s.
  // Since it completes, found stays empty.
  EXPECT_EQ(tavrin::CompleteCharacter({"", 0, 0}, "s", Views(entries), IsShiftJisLeadByte, TestFold(), &found)
                .CurrentEntry,
            2);
  EXPECT_FALSE(found);
  // No entry begins with c, so the key goes to the field. Through found, the completion reports
  // the text c and the list search's entry 0, which is [-c-].
  tavrin::CompleteCharacter({"", 0, 0}, "c", Views(entries), IsShiftJisLeadByte, TestFold(), &found);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ListText, "c");
  EXPECT_EQ(found->ListEntry, 0);
}

// The fold is built from one call per lead byte; where a call's result cannot be cut
// back into its characters, each character is folded on its own, and a character
// whose fold has another length stays itself.
TEST(CaseFold, BuildsFromWholeTextsAndFallsBackPerCharacter) {
  // The lambda breaks the build on purpose. A call whose text holds A followed by a line break
  // comes back as one word that cannot be cut back into characters, and B alone folds to two
  // bytes.
  const auto foldText = [](std::string_view text) {
    if (text.find("A\n") != std::string_view::npos) return std::string("joined");  // cannot be cut back
    if (text == "B") return std::string("bb");                                     // another length
    return FoldText(text);
  };
  const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(IsShiftJisLeadByte, foldText);
  // A is folded on its own after the whole-text call fails. B keeps itself, because its fold has
  // another length. C folds normally.
  EXPECT_EQ(fold.Folded("ABC"), "aBc");
  // Only kWideUpperS changes: the 0x83 0x41 character keeps its trail byte, and the lone lead byte
  // at the end stays as it is.
  EXPECT_EQ(fold.Folded(kWideUpperS + "\x83\x41" + "\x83"), kWideLowerS + "\x83\x41" + "\x83");
  EXPECT_TRUE(fold.StartsWithFolded("SIG", "si"));
  EXPECT_FALSE(fold.StartsWithFolded(kSo, "\x83"));  // a prefix never ends inside a character
  // A text shorter than the prefix never starts with it.
  EXPECT_FALSE(fold.StartsWithFolded("s", "si"));
}
