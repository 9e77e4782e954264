// What the user chose is what Enter inserts, seen from outside: keys typed ahead of the
// search are never lost, a search that found nothing leaves the arrows to the whole
// list, an entry chosen from a list is its own line (also a later line of a repeated
// name), a typed name is its first line, and a found entry chosen while the search
// goes on stays chosen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver.h"
#include "editor_and_picker.h"
#include "preview_tip.h"

namespace tavrin::e2e {
namespace {

const std::string kTwo =
    "greeting=Dear Sir or Madam,\r\n"
    "invoice reminder=Please find the invoice attached.\r\n";

const std::string kRepeated =
    "sig=FIRST\r\n"
    "note=N\r\n"
    "sig=SECOND\r\n";

TEST(Choice, AWordDownAndEnterInOneBurstInsertTheFoundEntry) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kTwo);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().TypeThenPress("attached", {VK_DOWN, VK_RETURN});
  EXPECT_EQ(run.Inserted("Please find the invoice attached."), "Please find the invoice attached.");
}

TEST(Choice, DownAfterASearchThatFoundNothingTakesTheFirstEntry) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kTwo);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("zzz");
  run.picker().Settle();
  run.picker().Press(VK_DOWN);
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"greeting", 0, 8}),
            (FieldState{"greeting", 0, 8}));
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("Dear Sir or Madam,"), "Dear Sir or Madam,");
}

TEST(Choice, AnEntryChosenInTheWholeListIsItsOwnLine) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kRepeated);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  for (int i = 0; i < 3; ++i) run.picker().Press(VK_DOWN);
  EXPECT_EQ(Eventually([&] { return run.picker().CurrentEntry(); }, 2), 2);
  EXPECT_EQ(WaitForTip(run.Id(), L"SECOND"), L"SECOND");
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("SECOND"), "SECOND");
}

TEST(Choice, ATypedNameIsItsFirstLine) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kRepeated);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("sig");
  EXPECT_EQ(WaitForTip(run.Id(), L"FIRST"), L"FIRST");
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("FIRST"), "FIRST");
}

// Down reaches the search before its first slice and chooses the first entry found, a
// text entry; the name entries found later come above it. It stays the selected row
// and the line that Enter inserts.
TEST(Choice, AFoundEntryChosenDuringALongSearchStaysChosen) {
  constexpr int kLines = 300000;
  std::string list;
  list.reserve(40u * kLines);
  for (int line = 0; line < kLines; ++line) {
    const bool inName = line >= 250000 && line % 10000 == 0;
    const bool inText = line % 10000 == 5000;
    list += "entry" + std::to_string(line) + (inName ? " needle" : "") + "=text" + (inText ? " needle " : " ") +
            std::to_string(line) + "\r\n";
  }
  const ProgramFolder folder;
  folder.Write("tavrin.dat", list);
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().TypeThenPress("needle", {VK_DOWN});
  EXPECT_EQ(Eventually([&] { return run.picker().Field().text; }, std::string("entry5000")), "entry5000");

  // The search ends with the five name entries first: the chosen entry is the sixth row.
  const auto selectedLine = [&]() -> LRESULT {
    const HWND found = WaitForTopLevel(run.Id(), L"ListBox", true, 0);
    if (!found || SendMessageW(found, LB_GETCOUNT, 0, 0) != 35) return -1;
    const LRESULT row = SendMessageW(found, LB_GETCURSEL, 0, 0);
    return row == 5 ? SendMessageW(found, LB_GETITEMDATA, row, 0) : -1;
  };
  EXPECT_EQ(Eventually(selectedLine, LRESULT{5000}, 60000), 5000);
  EXPECT_EQ(WaitForTip(run.Id(), L"text needle 5000"), L"text needle 5000");
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("text needle 5000"), "text needle 5000");
}

}  // namespace
}  // namespace tavrin::e2e
