// What the user chose is what Enter inserts: sequences of gestures into the picker's
// model, and the line that Enter (and the tip) would take after them.
#include "ui/model/picker_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"

namespace {

using tavrin::PickerModel;
using tavrin::SnippetList;

// Repeated names in other letter case, a line without "=", empty texts, the empty
// name, a text that holds "=", words in texts, and one in a name that comes late.
constexpr std::u16string_view kList =
    u"sig=Best regards\n"                          // 0
    u"note\n"                                      // 1
    u"SIG=Kind regards\n"                          // 2
    u"mail=\n"                                     // 3
    u"Mail=M2\n"                                   // 4
    u"=for the empty name\n"                       // 5
    u"addr=x=y\n"                                  // 6
    u"\n"                                          // 7
    u"sig2=C\n"                                    // 8
    u"invoice reminder=please find it attached\n"  // 9
    u"greeting=Hello and regards\n"                // 10
    u"all regards=R\n";                            // 11

// The UTF-16 text is turned into bytes by the test helper and read with the ASCII list system, so
// the same rows also run on a code-page list.
SnippetList CodePageList(std::u16string_view text) {
  return tavrin::ReadSnippetList(*tavrin::testing::UnitsAsBytes(text), tavrin::testing::AsciiListSystem());
}

// One gesture, as the window reports it to the model.
struct Gesture {
  // kind picks the model call Apply makes; number is an entry, a found row, a step or the list's
  // current entry, depending on kind.
  enum Kind { Type, Complete, Backspace, Move, ClickEntry, ClickFound, Slice, SearchToEnd, ListWrites } kind;
  std::u16string_view text = {};
  int number = 0;
};

// The user's own text, as the drop-down reports it with what the list holds for it.
Gesture Typed(std::u16string_view text) { return {Gesture::Type, text}; }
// Completed carries the entry the drop-down holds for the text; BackspaceTo is a completion with
// entry -1, meaning the drop-down stands on none.
Gesture Completed(std::u16string_view text, int entry) { return {Gesture::Complete, text, entry}; }
Gesture BackspaceTo(std::u16string_view text) { return {Gesture::Backspace, text}; }
// Steps count entries, and a page is eight; from no entry a step of n lands on entry n-1, so Down
// gives entry 0 and PageDown gives entry 7.
constexpr Gesture kDown{Gesture::Move, {}, 1};
constexpr Gesture kUp{Gesture::Move, {}, -1};
constexpr Gesture kPageDown{Gesture::Move, {}, 8};
constexpr Gesture kPageUp{Gesture::Move, {}, -8};
Gesture ClickEntry(int entry) { return {Gesture::ClickEntry, {}, entry}; }
Gesture ClickFound(int row) { return {Gesture::ClickFound, {}, row}; }
constexpr Gesture kSlice{Gesture::Slice};
constexpr Gesture kSearchToEnd{Gesture::SearchToEnd};
Gesture ListWrites(std::u16string_view text, int current) { return {Gesture::ListWrites, text, current}; }

// Turns a gesture into the single model call the window would make, reading the list from the
// model so it matches whatever SetList was given.
void Apply(PickerModel& model, const Gesture& gesture) {
  const SnippetList& list = *model.List();
  switch (gesture.kind) {
    case Gesture::Type:
      // A typed text reaches the model together with its match text, built against the same list.
      return model.Edited(std::u16string(gesture.text), tavrin::MatchText(gesture.text, list), false);
    case Gesture::Complete:
      return model.Completed(std::u16string(gesture.text), gesture.number);
    case Gesture::Backspace:
      return model.Completed(std::u16string(gesture.text), -1);
    case Gesture::Move:
      model.Move(gesture.number);
      return;
    case Gesture::ClickEntry:
      return model.ChoseInWholeList(gesture.number);
    case Gesture::ClickFound:
      return model.ChoseFoundRow(static_cast<std::size_t>(gesture.number));
    case Gesture::Slice:
      model.AdvanceSearch();
      return;
    case Gesture::SearchToEnd:
      // AdvanceSearch returns true once nothing is left to search, so this runs every remaining
      // slice.
      while (!model.AdvanceSearch()) {
      }
      return;
    case Gesture::ListWrites:
      return model.FieldShows(gesture.text, gesture.number);
  }
}

struct Row {
  const char* behaviour;
  std::vector<Gesture> gestures;
  std::u16string_view field;  // the text the field shows
  int line;                   // the line Enter inserts; -1: none
};

// 5000 copies of "a ", 10,000 units in all.
const std::u16string kPaste = [] {
  std::u16string paste;
  for (int i = 0; i < 5000; ++i) paste += u"a ";
  return paste;
}();

const Row kRows[] = {
    {"a typed name means the first line of that name", {Typed(u"SIG")}, u"SIG", 0},
    {"a completed name means its entry, the first of the name", {Completed(u"sig", 0)}, u"sig", 0},
    {"a typed name that names no line", {Typed(u"si")}, u"si", -1},
    {"the empty text means the empty name", {Typed(u"x"), BackspaceTo(u"")}, u"", 5},
    {"a typed text with = names no line", {Typed(u"addr=x")}, u"addr=x", -1},

    {"Down from nothing takes the first entry", {kDown}, u"sig", 0},
    {"Down onto a repeated name means its own line", {kDown, kDown, kDown}, u"SIG", 2},
    {"Up goes back", {kDown, kDown, kDown, kUp}, u"", 1},
    {"Up from the first entry stays there", {kDown, kUp}, u"sig", 0},
    {"PageDown from nothing takes the page's last entry", {kPageDown}, u"", 7},
    {"PageDown stops at the last entry", {kPageDown, kPageDown}, u"all regards", 11},
    {"PageUp stops at the first entry", {kPageDown, kPageUp, kPageUp}, u"sig", 0},
    {"Down after a completion goes to the next entry", {Completed(u"mail", 3), kDown}, u"Mail", 4},
    {"a click in the whole list means its own line", {ClickEntry(4)}, u"Mail", 4},
    {"an edit after a choice drops it", {kDown, kDown, kDown, Typed(u"SIG")}, u"SIG", 0},
    {"Backspace after a choice drops it", {ClickEntry(8), BackspaceTo(u"sig")}, u"sig", 0},

    {"a word, then Down before any slice: the first found entry", {Typed(u"attached"), kDown}, u"invoice reminder", 9},
    {"Down moves through found rows, names first", {Typed(u"regards"), kSearchToEnd, kDown, kDown}, u"sig", 0},
    {"found rows: Down stops at the last",
     {Typed(u"regards"), kDown, kDown, kDown, kDown, kDown, kDown},
     u"greeting",
     10},
    {"a click on a found row means its own line", {Typed(u"regards"), kSearchToEnd, ClickFound(2)}, u"SIG", 2},
    {"a found row chosen before a name entry comes in stays chosen",
     {Typed(u"regards"), kDown, kSearchToEnd},
     u"sig",
     0},
    {"and Down goes on from its new row", {Typed(u"regards"), kDown, kSearchToEnd, kDown}, u"SIG", 2},
    {"a slice changes no choice", {Typed(u"regards"), kDown, kSlice, kSlice}, u"sig", 0},
    {"a search that found nothing: Down moves through the whole list", {Typed(u"zzz"), kDown}, u"sig", 0},
    {"and on", {Typed(u"zzz"), kDown, kDown}, u"", 1},
    {"Up after nothing found", {Typed(u"zzz"), kUp}, u"sig", 0},
    {"PageDown after nothing found", {Typed(u"zzz"), kPageDown}, u"", 7},
    {"Backspace back to a name's start leaves the search",
     {Typed(u"sig "), kSearchToEnd, BackspaceTo(u"sig"), kDown, kDown},
     u"",
     1},
    {"a paste of many one-letter words finds as one word", {Typed(kPaste), kDown}, u"sig", 0},

    {"the list writes its current entry's name: that entry", {Typed(u"si"), ListWrites(u"sig", 0)}, u"sig", 0},
    {"the list writes a later entry of the name: that entry", {Typed(u"si"), ListWrites(u"SIG", 2)}, u"SIG", 2},
    {"a text written by no list is a name", {kDown, kDown, kDown, ListWrites(u"sig", -1)}, u"sig", 0},
    {"the text held, written again, changes nothing", {kDown, kDown, kDown, ListWrites(u"SIG", 0)}, u"SIG", 2},
};

// A search step of one line, so that a slice is a line.
void CheckRows(const SnippetList& list) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.behaviour);
    // A fresh model for each row, so no choice or search carries over from the row before.
    PickerModel model(1);
    model.SetList(list);
    for (const Gesture& gesture : row.gestures) Apply(model, gesture);
    EXPECT_EQ(model.Text(), row.field);
    EXPECT_EQ(model.LineForEnter(), row.line);
  }
}

// The same rows must hold for a code-page list and a Unicode list of the same text.
TEST(PickerModel, EnterTakesTheLineTheUserChose) {
  CheckRows(CodePageList(kList));
  CheckRows(tavrin::testing::TestUnicodeList(kList));
}

TEST(PickerModel, FindingOffMovesThroughTheWholeList) {
  const SnippetList list = CodePageList(kList);
  PickerModel model;
  model.SetList(list);
  // The model asks this switch whether finding is on; with it off a typed word starts no search,
  // and Down takes entry 0 of the whole list.
  model.SetFindSwitch([] { return false; });
  Apply(model, Typed(u"attached"));
  EXPECT_FALSE(model.Searching());
  Apply(model, kDown);
  EXPECT_EQ(model.LineForEnter(), 0);
}

TEST(PickerModel, AnEmptyListChoosesNothing) {
  const SnippetList list = CodePageList(u"");
  PickerModel model;
  model.SetList(list);
  // With no entries Move has no value to give, before typing or after it, and Enter has no line.
  EXPECT_FALSE(model.Move(1).has_value());
  Apply(model, Typed(u"abc"));
  EXPECT_FALSE(model.Move(1).has_value());
  EXPECT_EQ(model.LineForEnter(), -1);
}

// More found entries than the search holds: a chosen text entry that later name
// entries would push out stays found and chosen, and Enter takes it.
TEST(PickerModel, TheCapNeverTakesTheChosenEntry) {
  std::u16string text;
  // 12,000 lines: the first 6000 hold the word only in their text, and the next 6000 begin their
  // name with it.
  for (int i = 0; i < 6000; ++i) text += u"t" + tavrin::testing::BytesAsUnits(std::to_string(i)) + u"=needle\n";
  for (int i = 0; i < 6000; ++i) text += u"needle " + tavrin::testing::BytesAsUnits(std::to_string(i)) + u"=x\n";
  const SnippetList list = CodePageList(text);
  PickerModel model;
  model.SetList(list);
  Apply(model, Typed(u"eedle"));
  // After a single slice at the default step only text lines have been found, so the last row
  // clicked here is a text line and its row number equals its line.
  Apply(model, kSlice);
  ASSERT_GT(model.FoundCount(), 0u);
  const int last = static_cast<int>(model.FoundCount()) - 1;
  Apply(model, ClickFound(last));
  const int chosen = model.LineForEnter();
  EXPECT_EQ(chosen, last) << "the texts come first, one a line";
  // Running to the end fills the search up to its cap, yet Enter's line and the chosen row both
  // still point at the line clicked.
  Apply(model, kSearchToEnd);
  EXPECT_EQ(model.FoundCount(), tavrin::WordSearch::kDefaultCap);
  EXPECT_EQ(model.LineForEnter(), chosen);
  ASSERT_GE(model.ChosenRow(), 0) << "the chosen entry is still a row";
  EXPECT_EQ(model.FoundLine(static_cast<std::size_t>(model.ChosenRow())), static_cast<std::uint32_t>(chosen));
}

// Line 1 begins a word with the found word in its name, the others only in their
// text: it comes in above the rows found before it.
TEST(PickerModel, FoundRowsComeInTheirOrder) {
  const SnippetList list = tavrin::testing::TestUnicodeList(u"x=port\na port=1\ny=port\nz=port");
  PickerModel model(1);
  model.SetList(list);
  Apply(model, Typed(u"port"));
  Apply(model, kDown);
  EXPECT_EQ(model.LineForEnter(), 0);
  Apply(model, kSlice);
  EXPECT_EQ(model.ChosenRow(), 1) << "the chosen line moved down a row";

  Apply(model, Typed(u"port"));
  Apply(model, kDown);
  Apply(model, kDown);
  EXPECT_EQ(model.LineForEnter(), 2) << "Down counts from where the chosen row is after the rows it waited for";

  const tavrin::LineScores scores = {{3, 5.0}};
  // The model reads the scores through the pointer this returns, so scores must stay alive for as
  // long as the model may call it.
  model.SetLineScores([&scores] { return &scores; });
  Apply(model, Typed(u"port"));
  Apply(model, kSearchToEnd);
  const std::vector<std::uint32_t> lines = {model.FoundLine(0), model.FoundLine(1), model.FoundLine(2),
                                            model.FoundLine(3)};
  EXPECT_EQ(lines, (std::vector<std::uint32_t>{1, 3, 0, 2})) << "a new search takes the scores";
}

// A Shift-JIS name, typed and moved onto.
TEST(PickerModel, DoubleByteNames) {
  const std::string bytes = "\x82\xe6\x82\xeb=A\n\x95\x5c=B\n";  // よろ, 表
  tavrin::ListSystem system = *tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte);
  // The ASCII system given the Shift-JIS lead-byte test and the helpers' unit-byte conversion, as
  // in the matched-parts tests.
  system.conversion = {tavrin::testing::UnitsAsBytes, tavrin::testing::BytesAsUnits};
  const SnippetList list = tavrin::ReadSnippetList(bytes, std::make_shared<const tavrin::ListSystem>(system));
  PickerModel model;
  model.SetList(list);
  Apply(model, Typed(tavrin::testing::BytesAsUnits("\x95\x5c")));
  EXPECT_EQ(model.LineForEnter(), 1);
  Apply(model, kUp);
  EXPECT_EQ(model.LineForEnter(), 1) << "from no entry, Up takes the entry the list stands on";
  Apply(model, kUp);
  EXPECT_EQ(model.LineForEnter(), 0);
}

}  // namespace
