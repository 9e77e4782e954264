// Finding snippets by words, seen from outside: text that begins no name opens a list
// of the entries whose name or text holds every word, names first; moving through it
// and Enter insert exactly the entry's own text; the whole list comes back when the
// text begins a name again or is emptied; Find=0 leaves the picker as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../support/clipboard_win32.h"
#include "driver.h"
#include "editor_and_picker.h"
#include "found_rows.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

const std::string kLetters =
    "greeting=Dear Sir or Madam,\r\n"
    "invoice reminder=Please find the invoice attached.\r\n"
    "address=1-1 Chiyoda, Tokyo\r\n"
    "sig=Best regards\r\n"
    "old invoice=Your invoice of May is paid.\r\n"
    "sig=Kind regards, Chiyoda office\r\n"
    "closing regards=Yours faithfully,\r\n";

TEST(Finding, AWordOnlyInATextFindsItsEntryAndEnterInsertsThatText) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kLetters);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("attached");
  EXPECT_EQ(WaitForFound(run.Id(), Shown({1})), Shown({1}));
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"attached", 8, 8}),
            (FieldState{"attached", 8, 8}))
      << "the typed text stays as typed";
  run.picker().Press(VK_DOWN);
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"invoice reminder", 0, 16}),
            (FieldState{"invoice reminder", 0, 16}));
  EXPECT_EQ(WaitForTip(run.Id(), L"Please find the invoice attached."), L"Please find the invoice attached.");
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("Please find the invoice attached."), "Please find the invoice attached.");
}

TEST(Finding, WordsNarrowInEitherOrderAndNamesComeFirst) {
  struct Row {
    const char* typed;
    FoundRows found;
  };
  const Row rows[] = {
      {"regards", Shown({6, 3, 5})},  // the name that holds it first, then the texts
      {"chiyoda", Shown({2, 5})},     // in letter case other than the list's
      {"paid invoice", Shown({4})},   // one word in the name, one in the text
      {"invoice paid", Shown({4})},   // the other order
      {"regards  kind", Shown({5})},  // repeated blanks make no empty word
      {"e invoice", Shown({1, 4})},   // a one-letter word narrowed by another
      {"s=b", kHidden},               // never across the "=" ("sig=Best")
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", kLetters);
    const EditorAndPicker run(folder);
    ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
    run.picker().Type(row.typed);
    EXPECT_EQ(Eventually([&] { return run.picker().Field().text; }, std::string(row.typed)), row.typed);
    run.picker().Settle();
    EXPECT_EQ(WaitForFound(run.Id(), row.found), row.found);
  }
}

// "sig" names two lines; Enter on the second, found by its text, inserts that text
// and not the first line's, and the tip shows what Enter inserts.
TEST(Finding, ARepeatedNamesLaterLineInsertsItsOwnText) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kLetters);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("kind");
  ASSERT_EQ(WaitForFound(run.Id(), Shown({5})), Shown({5}));
  run.picker().Press(VK_DOWN);
  EXPECT_EQ(WaitForTip(run.Id(), L"Kind regards, Chiyoda office"), L"Kind regards, Chiyoda office");
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"sig", 0, 3}), (FieldState{"sig", 0, 3}));
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("Kind regards, Chiyoda office"), "Kind regards, Chiyoda office");
}

// The open list of every name closes for the found entries, and F4 opens it again.
TEST(Finding, TheWholeListGivesWayToTheFoundEntries) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kLetters);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Press(VK_F4);
  ASSERT_TRUE(Eventually([&] { return run.picker().Dropped(); }, true));
  run.picker().Type("regards");
  EXPECT_EQ(WaitForFound(run.Id(), Shown({6, 3, 5})), Shown({6, 3, 5}));
  EXPECT_FALSE(run.picker().Dropped());
  run.picker().Press(VK_F4);
  EXPECT_TRUE(Eventually([&] { return run.picker().Dropped(); }, true));
  EXPECT_EQ(WaitForFound(run.Id(), kHidden), kHidden);
  run.picker().Press(VK_DOWN);
  EXPECT_EQ(Eventually([&] { return run.picker().CurrentEntry(); }, 0), 0) << "Down moves in the whole list";
}

TEST(Finding, AClickChoosesAFoundEntry) {
  const KeptPointer pointer;
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kLetters);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("regards");
  ASSERT_EQ(WaitForFound(run.Id(), Shown({6, 3, 5})), Shown({6, 3, 5}));
  run.picker().Settle();  // the list takes the click once the display shows it
  ClickRow(WaitForTopLevel(run.Id(), L"ListBox", true), 2);
  EXPECT_EQ(WaitForFound(run.Id(), kHidden), kHidden) << "a click closes the list";
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"sig", 0, 3}), (FieldState{"sig", 0, 3}));
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("Kind regards, Chiyoda office"), "Kind regards, Chiyoda office");
}

// Backspace back to a name's start, or to an empty field, closes the found entries;
// the drop-down holds every name throughout, and the completion works as before.
TEST(Finding, BackToTheWholeListWhenTheTextBeginsANameOrIsEmpty) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kLetters);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("sig ");
  ASSERT_EQ(WaitForFound(run.Id(), Shown({3, 5})), Shown({3, 5}));
  run.picker().Press(VK_BACK);
  EXPECT_EQ(WaitForFound(run.Id(), kHidden), kHidden);
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"sig", 3, 3}), (FieldState{"sig", 3, 3}));
  EXPECT_EQ(run.picker().EntryCount(), 7);

  for (int i = 0; i < 3; ++i) run.picker().Press(VK_BACK);
  run.picker().Type("regards");
  ASSERT_EQ(WaitForFound(run.Id(), Shown({6, 3, 5})), Shown({6, 3, 5}));
  for (int i = 0; i < 7; ++i) run.picker().Press(VK_BACK);
  EXPECT_EQ(WaitForFound(run.Id(), kHidden), kHidden);
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"", 0, 0}), (FieldState{"", 0, 0}));
  run.picker().Type("g");
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"greeting", 1, 8}),
            (FieldState{"greeting", 1, 8}));
  run.picker().Press(VK_DOWN);
  EXPECT_EQ(Eventually([&] { return run.picker().CurrentEntry(); }, 1), 1) << "Down moves in the whole list";
}

// With Find=0 nothing is searched: the text stays, no list opens, Down moves through
// the whole list and Enter looks the text up by name.
TEST(Finding, FindOffKeepsThePickerAsItWas) {
  const ProgramFolder folder;
  folder.Write("Tavrin.ini", "[View]\r\nFind=0\r\n");
  folder.Write("tavrin.dat", kLetters);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("attached");
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"attached", 8, 8}),
            (FieldState{"attached", 8, 8}));
  run.picker().Settle();
  EXPECT_EQ(WaitForTopLevel(run.Id(), L"ListBox", false, 0), nullptr) << "a found list with Find=0";
  run.picker().Press(VK_DOWN);
  EXPECT_EQ(Eventually([&] { return run.picker().Field().text; }, std::string("greeting")), "greeting");
  EXPECT_EQ(folder.Read("Tavrin.ini"), "[View]\r\nFind=0\r\n") << "the setting is only read";
}

// A Unicode list: words with characters beyond the code page and a surrogate pair.
TEST(Finding, AUnicodeListFindsWordsOfAnyCharacters) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat",
               "hello=Grüße aus 𠮷野家 🙂\r\n"
               "straße=Ｆｕｌｌ width\r\n"
               "plain=nothing here\r\n");
  const EditorAndPicker run(folder, true);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().TypeUnicode(L"\U00020BB7野");
  ASSERT_EQ(WaitForFound(run.Id(), Shown({0})), Shown({0}));
  for (int i = 0; i < 2; ++i) run.picker().Press(VK_BACK);
  run.picker().TypeUnicode(L"ｆＵＬＬ");
  ASSERT_EQ(WaitForFound(run.Id(), Shown({1})), Shown({1}));
  run.picker().Press(VK_DOWN);
  EXPECT_EQ(Eventually([&] { return run.picker().WideField(); }, WideFieldState{L"straße", 0, 6}),
            (WideFieldState{L"straße", 0, 6}));
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("Ｆｕｌｌ width"), "Ｆｕｌｌ width");
}

// A list of 1,000,000 lines, searched from the first key while the drop-down is still
// being filled. A key typed during a search shows at once: well before a whole search
// could have ended. The found entries end complete and in order, names first.
TEST(Finding, ALongListIsSearchedBetweenKeysAndEndsCompleteAndInOrder) {
  constexpr int kLines = 1000000;
  // Every text holds a run of "a": a word of 15 "a" and an "x" half matches at each of
  // its places, which makes a search for it take long.
  const std::string run(30, 'a');
  const std::wstring slowWord = std::wstring(15, L'a') + L"x";
  std::string list;
  list.reserve(70u * kLines);
  std::vector<LRESULT> names;
  std::vector<LRESULT> texts;
  for (int line = 0; line < kLines; ++line) {
    const bool inName = line % 200000 == 100;
    const bool inText = line % 100000 == 50000;
    list += "entry" + std::to_string(line) + (inName ? " needle" : "") + "=text " + run +
            (inText ? " with a needle " : " ") + std::to_string(line) + "\r\n";
    if (inName) names.push_back(line);
    if (inText) texts.push_back(line);
  }
  std::vector<LRESULT> expected = names;
  expected.insert(expected.end(), texts.begin(), texts.end());

  const ProgramFolder folder;
  folder.Write("tavrin.dat", list);
  const EditorAndPicker picker(folder);
  ASSERT_TRUE(picker.Ready()) << "no editor or no picker window";
  EXPECT_LT(picker.picker().EntryCount(), kLines) << "the fill was over before the search began";
  picker.picker().Type("needl");
  picker.picker().Type("e");
  EXPECT_EQ(WaitForFound(picker.Id(), Shown(expected), 60000), Shown(expected));

  // A search for the slow word: keys pressed during it are handled while it runs.
  const auto searching = [&] {
    const FoundRows rows = ReadFound(picker.Id());
    return !rows.lines.empty() && rows.lines.back() == kSearchingRow;
  };
  picker.picker().Press(VK_HOME, kShift);
  picker.picker().Press(VK_BACK);
  ASSERT_TRUE(testing::PutOnClipboard(slowWord));
  picker.picker().Press(VK_INSERT, kShift);
  ASSERT_TRUE(Eventually(searching, true)) << "no search under way";
  picker.picker().Press(VK_HOME);
  const WideFieldState atHome{slowWord, 0, 0};
  ASSERT_EQ(Eventually([&] { return picker.picker().WideField(); }, atHome), atHome);
  EXPECT_TRUE(searching()) << "the key waited for the search to end";
  picker.picker().Type("y");
  const std::wstring withKey = L"y" + slowWord;
  EXPECT_EQ(Eventually([&] { return picker.picker().WideField().text; }, withKey), withKey);
  EXPECT_TRUE(searching()) << "the typed key's search is not under way";
  EXPECT_EQ(WaitForFound(picker.Id(), kHidden, 60000), kHidden) << "the slow word is in no line";

  picker.picker().Press(VK_END);
  picker.picker().Press(VK_HOME, kShift);
  picker.picker().Press(VK_BACK);
  picker.picker().Type("needle");
  ASSERT_EQ(WaitForFound(picker.Id(), Shown(expected), 60000), Shown(expected));
  EXPECT_EQ(Eventually([&] { return picker.picker().EntryCount(); }, kLines, 60000), kLines)
      << "the fill went on after the searches";
  picker.picker().Press(VK_DOWN);
  picker.picker().Press(VK_DOWN);
  picker.picker().Press(VK_RETURN);
  EXPECT_EQ(picker.Inserted("text " + run + " 200100"), "text " + run + " 200100");
}

}  // namespace
}  // namespace tavrin::e2e
