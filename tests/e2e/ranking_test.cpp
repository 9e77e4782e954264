// Found snippets in the order people mean, seen from outside: a word that begins the
// name's words first, then the name, then word starts anywhere, then the rest; inside
// each, what the user inserted before. The memory of use is a file beside the list,
// written only after an insertion, never with Learn=0, and nothing it holds can stop
// or change an insertion.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "driver.h"
#include "editor_and_picker.h"
#include "found_rows.h"

namespace tavrin::e2e {
namespace {

constexpr char kUsageFile[] = "tavrin.dat.usage";
const std::string kPorts = "sa=port one\r\nsb=port two\r\n";

// A memory in which sb was used a moment ago.
std::string SbUsed() { return "1\t" + std::to_string(std::time(nullptr)) + "\t0\tsb\r\n"; }

// One run of the picker beside the editor: `typed`, the found rows it shows, then the
// keys, and what went into the editor ("" for nothing).
struct Run {
  std::string typed;
  FoundRows found;
  std::vector<WORD> keys;
  std::string inserted;
};

void Use(const ProgramFolder& folder, const Run& use) {
  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type(use.typed);
  EXPECT_EQ(WaitForFound(run.Id(), use.found), use.found) << use.typed;
  for (const WORD key : use.keys) run.picker().Press(key);
  EXPECT_EQ(run.Inserted(use.inserted), use.inserted);
}

TEST(Ranking, WordStartsInTheNameComeFirstThenTheNameThenWordStartsInTheText) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", "d=we support you\r\nb=the port report\r\na-export=X\r\nc-port=Y\r\n");
  Use(folder, {"port", Shown({3, 2, 1, 0}), {VK_DOWN, VK_RETURN}, "Y"});
}

TEST(Ranking, AnEntryUsedComesFirstInItsTierNextTimeAndTheCompletionKeepsTheListsOrder) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kPorts);
  Use(folder, {"port", Shown({0, 1}), {VK_DOWN, VK_DOWN, VK_RETURN}, "port two"});
  const std::optional<std::string> memory = folder.Read(kUsageFile);
  ASSERT_TRUE(memory) << "no usage file after an insertion";
  EXPECT_NE(memory->find("sb"), std::string::npos);
  EXPECT_EQ(memory->find("port two"), std::string::npos) << "the memory holds no text";
  Use(folder, {"port", Shown({1, 0}), {VK_DOWN, VK_RETURN}, "port two"});

  const EditorAndPicker run(folder);
  ASSERT_TRUE(run.Ready()) << "no editor or no picker window";
  run.picker().Type("s");
  EXPECT_EQ(Eventually([&] { return run.picker().Field(); }, FieldState{"sa", 1, 2}), (FieldState{"sa", 1, 2}));
  run.picker().Press(VK_RETURN);
  EXPECT_EQ(run.Inserted("port one"), "port one");
}

TEST(Ranking, Learn0ReadsAndWritesNoMemory) {
  const ProgramFolder folder;
  folder.Write("Tavrin.ini", "[View]\r\nLearn=0\r\n");
  folder.Write("tavrin.dat", kPorts);
  Use(folder, {"port", Shown({0, 1}), {VK_DOWN, VK_DOWN, VK_RETURN}, "port two"});
  EXPECT_EQ(folder.Read(kUsageFile), std::nullopt);
  const std::string memory = "TavrinUsage 1\r\n" + SbUsed();
  folder.Write(kUsageFile, memory);
  Use(folder, {"port", Shown({0, 1}), {VK_DOWN, VK_DOWN, VK_RETURN}, "port two"});
  EXPECT_EQ(folder.Read(kUsageFile), memory);
  EXPECT_TRUE(folder.Read("Tavrin.ini").value_or("").starts_with("[View]\r\nLearn=0\r\n[Path]"))
      << "the setting is only read";
}

TEST(Ranking, ADamagedMemoryChangesNothingButTheOrder) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kPorts);
  constexpr char kDamage[] = "\xFF\xFE garbage\0\r\n\t\t\t\r\n-1\tx\t0\tsa\r\n";
  const std::string damage(kDamage, sizeof kDamage - 1);
  folder.Write(kUsageFile, damage + SbUsed() + std::string(100000, 'x'));
  Use(folder, {"port", Shown({1, 0}), {VK_DOWN, VK_RETURN}, "port two"});
}

}  // namespace
}  // namespace tavrin::e2e
