// Which line a name stands for, seen from outside: the tip shows exactly what Enter
// inserts, and two names are the same only when they differ in letter case, never by
// a wider equivalence of the locale (ß and ss, a soft hyphen, a decomposed é).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "driver.h"
#include "editor_and_picker.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

const std::optional<std::wstring> kNoTip;

TEST(NameEquality, TheTipShowsExactlyWhatEnterInserts) {
  const KeptPointer pointer;
  struct Row {
    const char* name;
    std::string list;  // UTF-8
    std::function<void(const Picker&)> choose;
    std::optional<std::wstring> tip;
    std::optional<std::string> inserted;  // nothing: Enter inserts nothing and the picker stays
  };
  const Row rows[] = {
      {"straß completes to straße, not strasse", "strasse=OLD\r\nstraße=NEW\r\n",
       [](const Picker& picker) { picker.TypeUnicode(L"straß"); }, L"NEW", "NEW"},
      {"a soft hyphen before a name makes another name", "\u00ADsig=OLD\r\nsig=NEW\r\n",
       [](const Picker& picker) { picker.TypeUnicode(L"s"); }, L"NEW", "NEW"},
      {"a decomposed é is not a precomposed one", "cafe\u0301=OLD\r\ncafé=NEW\r\n",
       [](const Picker& picker) { picker.TypeUnicode(L"café"); }, L"NEW", "NEW"},
      {"straße chosen in the open list", "strasse=OLD\r\nstraße=NEW\r\n",
       [](const Picker& picker) {
         picker.Press(VK_F4);
         picker.Settle();  // the list takes the click once it has opened
         ClickListRow(picker, 1);
       },
       L"NEW", "NEW"},
      {"strasse typed in full names no straße", "straße=ONLY\r\n",
       [](const Picker& picker) { picker.TypeUnicode(L"strasse"); }, kNoTip, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", row.list);
    const EditorAndPicker run(folder, true);
    ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
    row.choose(run.picker());
    run.picker().Settle();
    EXPECT_EQ(WaitForTip(run.Id(), row.tip), row.tip);
    run.picker().Press(VK_RETURN);
    if (row.inserted) {
      EXPECT_EQ(run.Inserted(*row.inserted), row.inserted);
    } else {
      run.picker().Settle();
      EXPECT_TRUE(run.Running()) << "Enter found a snippet";
    }
  }
}

// A list in the code page folds full-width, Greek and Cyrillic letters as before:
// typed in small letters, each completes to its capital and inserts its bytes.
TEST(NameEquality, ACodePageListFoldsItsLettersAsBefore) {
  // ＡＢＣ, Ω and Ё in Shift-JIS.
  const std::string list = "\x82\x60\x82\x61\x82\x62=full\r\n\x83\xB6=omega\r\n\x84\x46=yo\r\n";
  struct Row {
    const char* name;
    std::wstring keys;
    WideFieldState completed;
    std::string inserted;
  };
  const Row rows[] = {
      {"full-width a", L"ａ", {L"ａＢＣ", 1, 3}, "full"},
      {"omega", L"ω", {L"ω", 1, 1}, "omega"},
      {"Cyrillic yo", L"ё", {L"ё", 1, 1}, "yo"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", list);
    const EditorAndPicker run(folder, false);
    ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
    run.picker().TypeUnicode(row.keys);
    EXPECT_EQ(Eventually([&] { return run.picker().WideField(); }, row.completed), row.completed);
    run.picker().Press(VK_RETURN);
    EXPECT_EQ(run.Inserted(row.inserted), row.inserted);
  }
}

}  // namespace
}  // namespace tavrin::e2e
