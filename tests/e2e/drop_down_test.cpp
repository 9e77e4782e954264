// The drop-down list seen from outside: a long list goes in while the picker already
// takes keys, and the list follows the typed text as the list box itself would.
#include <gtest/gtest.h>

#include <string>

#include "../support/clipboard_win32.h"
#include "driver.h"

namespace tavrin::e2e {
namespace {

// Enough names that adding them takes far longer than showing the window. The last
// lines hold the only name that begins with "z" and the only entry that the list's
// own search finds for "q", behind its "[".
constexpr int kLongListNames = 300000;
constexpr int kBracketed = kLongListNames;
constexpr int kZebra = kLongListNames + 1;
constexpr int kAll = kLongListNames + 2;

std::string LongList() {
  std::string bytes;
  for (int i = 0; i < kLongListNames; ++i) bytes += "entry" + std::to_string(i) + "=text\r\n";
  return bytes + "[quux]=bracketed\r\nzebra=the last one\r\n";
}

// A key whose entry the fill has not reached yet changes the field at once, while the
// list is still filling; the list then ends complete, in order, with that entry
// current (a completion) or scrolled to (a text the list's own search follows).
TEST(DropDown, KeysForEntriesNotYetInTheListNeverWaitForTheFill) {
  struct Row {
    const char* name;
    void (*press)(const Picker&);
    FieldState field;
    int current;
    int top;  // the entry the list scrolls to
  };
  const Row rows[] = {
      {"a key that completes to the last name", [](const Picker& p) { p.Type("z"); }, {"zebra", 1, 5}, kZebra, kZebra},
      {"a paste of the last name", [](const Picker& p) { p.Press('V', kCtrl); }, {"zebra", 5, 5}, -1, kZebra},
      {"a key that only a bracketed entry matches", [](const Picker& p) { p.Type("q"); }, {"q", 1, 1}, -1, kBracketed},
  };
  const ProgramFolder folder;
  folder.Write("tavrin.dat", LongList());
  ASSERT_TRUE(testing::PutOnClipboard(L"zebra"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    ASSERT_LT(picker.EntryCount(), kAll) << "the window waited for the whole list";

    row.press(picker);
    EXPECT_EQ(Eventually([&] { return picker.Field(); }, row.field, 6 * kDeadlineMs), row.field);
    EXPECT_LT(picker.EntryCount(), kAll) << "the key waited for the fill";

    EXPECT_EQ(Eventually([&] { return picker.EntryCount(); }, kAll, 6 * kDeadlineMs), kAll);
    EXPECT_EQ(picker.Entry(0), "entry0");
    EXPECT_EQ(picker.Entry(kLongListNames / 2), "entry" + std::to_string(kLongListNames / 2));
    EXPECT_EQ(picker.Entry(kBracketed), "[quux]");
    EXPECT_EQ(picker.Entry(kZebra), "zebra");
    EXPECT_EQ(picker.CurrentEntry(), row.current);
    // The list shows its last page whole, so an entry near the end stands lower down.
    EXPECT_LE(picker.TopEntry(), row.top);
    EXPECT_GT(picker.TopEntry(), row.top - 8) << "the list did not scroll to the entry";
    EXPECT_EQ(picker.Field(), row.field) << "the fill changed the field";
  }
}

// What the list shows after each key: its current entry and the first entry it
// shows. A completion makes its entry current; a character that the field takes
// leaves current, while the list is open, what the list's own search finds for the
// new text, which also matches behind a leading "[". With finding off: a text that
// begins no name would otherwise close the list and open the found entries.
TEST(DropDown, ListFollowsTheTypedText) {
  std::string list;
  for (int i = 0; i < 43; ++i) {
    if (i == 20) {
      list += "[zeta]=bracketed\r\n";
    } else if (i == 31) {
      list += "Sig=Best regards\r\n";
    } else if (i == 32) {
      list += "sample=A sample\r\n";
    } else {
      list += "other" + std::to_string(i) + "=x\r\n";
    }
  }
  const ProgramFolder folder;
  folder.Write("tavrin.dat", list);
  folder.Write("Tavrin.ini", "[View]\r\nFind=0\r\n");
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";

  struct Step {
    const char* keys;  // "\b" for Backspace
    FieldState field;
    int current;
    int top;
  };
  const Step open[] = {
      {"s", {"sig", 1, 3}, 31, 31}, {"a", {"sample", 2, 6}, 32, 32}, {"\b", {"sa", 2, 2}, -1, 32},
      {"q", {"saq", 3, 3}, -1, 0},  {"\b\b\b", {"", 0, 0}, -1, 0},   {"z", {"z", 1, 1}, 20, 20},
  };
  const Step closed[] = {
      {"\b", {"", 0, 0}, -1, 20},
      {"z", {"z", 1, 1}, -1, 20},
  };
  const auto play = [&](const Step& step) {
    SCOPED_TRACE(std::string("keys ") + (step.keys[0] == '\b' ? "Backspace" : step.keys));
    for (const char* key = step.keys; *key; ++key) {
      if (*key == '\b') {
        picker.Press(VK_BACK);
      } else {
        picker.Type(std::string(1, *key));
      }
    }
    EXPECT_EQ(Eventually([&] { return picker.Field(); }, step.field), step.field);
    EXPECT_EQ(picker.CurrentEntry(), step.current);
    EXPECT_EQ(picker.TopEntry(), step.top);
  };
  picker.Press(VK_F4);
  ASSERT_TRUE(Eventually([&] { return picker.Dropped(); }, true));
  for (const Step& step : open) play(step);
  picker.Press(VK_F4);
  ASSERT_FALSE(Eventually([&] { return picker.Dropped(); }, false));
  for (const Step& step : closed) play(step);
}

}  // namespace
}  // namespace tavrin::e2e
