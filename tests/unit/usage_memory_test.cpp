// The memory of use as a file's text: tolerant reading, the round trip, the bound on
// entries and the weight of a use by its age.
#include "usage/usage_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using namespace std::literals;
using tavrin::UsageEntry;
using tavrin::UsageKey;
using tavrin::UsageMemory;

namespace {

constexpr std::string_view kHeader = "TavrinUsage 1\r\n";

// The entries as the file would hold them, without the header.
std::string Body(const UsageMemory& memory) { return memory.Serialize().substr(kHeader.size()); }

UsageMemory Full(std::int64_t firstUse) {
  UsageMemory memory;
  for (std::size_t i = 0; i < UsageMemory::kMaxEntries; ++i) {
    memory.Note({"name " + std::to_string(i), 0}, firstUse + static_cast<std::int64_t>(i));
  }
  return memory;
}

}  // namespace

TEST(UsageMemory, ADamagedLineIsDroppedAndTheRestKept) {
  struct Row {
    const char* behaviour;
    std::string bytes;
    std::string body;  // the entries kept, as Serialize writes them
  };
  const std::string longName(UsageMemory::kMaxNameBytes + 1, 'n');
  const std::string longLine = "1\t5\t0\t" + longName + "\n";
  const std::string longest = "1\t5\t0\t" + longName.substr(1) + "\n";
  const Row rows[] = {
      {"empty", "", ""},
      {"the header only", "TavrinUsage 1\r\n", ""},
      {"the header without a line break", "TavrinUsage 1", ""},
      {"CR LF", "TavrinUsage 1\r\n3\t100\t0\tsig\r\n1\t7\t2\tmail\r\n", "3\t100\t0\tsig\r\n1\t7\t2\tmail\r\n"},
      {"LF, the last line unended", "TavrinUsage 1\n3\t100\t0\tsig\n1\t7\t2\tmail",
       "3\t100\t0\tsig\r\n1\t7\t2\tmail\r\n"},
      {"a byte-order mark", "\xEF\xBB\xBFTavrinUsage 1\r\n3\t100\t0\tsig\r\n", "3\t100\t0\tsig\r\n"},
      {"a garbage first line", "\x01\xFFgarbage\r\n3\t100\t0\tsig\r\n", "3\t100\t0\tsig\r\n"},
      {"no header at all: the first entry goes", "3\t100\t0\tsig\r\n1\t7\t0\tmail\r\n", "1\t7\t0\tmail\r\n"},
      {"an older version", "TavrinUsage 0\r\n3\t100\t0\tsig\r\n", "3\t100\t0\tsig\r\n"},
      {"a version that is not a number", "TavrinUsage 1x\r\n3\t100\t0\tsig\r\n", "3\t100\t0\tsig\r\n"},
      {"a bad number", "TavrinUsage 1\r\nx\t1\t0\tbad\r\n1\t1x\t0\tbad\r\n1\t1\t 0\tbad\r\n2\t1\t0\tok\r\n",
       "2\t1\t0\tok\r\n"},
      {"a negative count or time", "TavrinUsage 1\r\n-1\t1\t0\tbad\r\n1\t-1\t0\tbad\r\n1\t1\t-1\tbad\r\n", ""},
      {"a count of 0", "TavrinUsage 1\r\n0\t1\t0\tbad\r\n", ""},
      {"the largest count", "TavrinUsage 1\r\n4294967295\t1\t0\tok\r\n", "4294967295\t1\t0\tok\r\n"},
      {"a count over 32 bits", "TavrinUsage 1\r\n4294967296\t1\t0\tbad\r\n99999999999999999999999999\t1\t0\tb\r\n", ""},
      {"a time after the year 9999", "TavrinUsage 1\r\n1\t253402300800\t0\tbad\r\n1\t253402300799\t0\tok\r\n",
       "1\t253402300799\t0\tok\r\n"},
      {"a line without tabs, one with two", "TavrinUsage 1\r\nsig\r\n1\t1\tsig\r\n\r\n1\t2\t0\tok\r\n",
       "1\t2\t0\tok\r\n"},
      {"a name that is not UTF-8", "TavrinUsage 1\r\n1\t1\t0\t\x82\xA0\r\n1\t1\t0\t\xED\xA0\x80\r\n", ""},
      {"a NUL or a CR in a name", "TavrinUsage 1\r\n1\t1\t0\ta\0b\r\n1\t1\t0\ta\rb\r\n1\t1\t0\tok\r\r\n"s, ""},
      {"tabs in a name, an empty name", "TavrinUsage 1\r\n1\t1\t0\ta\tb\t\r\n2\t1\t0\t\r\n",
       "1\t1\t0\ta\tb\t\r\n2\t1\t0\t\r\n"},
      {"a name too long", "TavrinUsage 1\r\n" + longLine + longest, longest.substr(0, longest.size() - 1) + "\r\n"},
      {"the same key twice: counts add, the later use stays", "TavrinUsage 1\r\n2\t50\t1\tsig\r\n3\t40\t01\tsig\r\n",
       "5\t50\t1\tsig\r\n"},
      {"added counts stop at the largest", "TavrinUsage 1\r\n4294967295\t1\t0\ts\r\n2\t9\t0\ts\r\n",
       "4294967295\t9\t0\ts\r\n"},
      {"another occurrence is another key", "TavrinUsage 1\r\n2\t50\t0\tsig\r\n3\t40\t1\tsig\r\n",
       "2\t50\t0\tsig\r\n3\t40\t1\tsig\r\n"},
      {"names differ by case", "TavrinUsage 1\r\n2\t50\t0\tsig\r\n3\t40\t0\tSIG\r\n",
       "2\t50\t0\tsig\r\n3\t40\t0\tSIG\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const UsageMemory memory = UsageMemory::Parse(row.bytes);
    EXPECT_EQ(Body(memory), row.body);
    EXPECT_FALSE(memory.IsNewerFormat());
  }
}

// A later Tavrin's file is neither read nor, by the caller, written over.
TEST(UsageMemory, ANewerVersionGivesNothingAndSaysSo) {
  for (const std::string_view bytes : {"TavrinUsage 2\r\n3\t100\t0\tsig\r\n"sv, "TavrinUsage 10\n"sv}) {
    const UsageMemory memory = UsageMemory::Parse(bytes);
    EXPECT_TRUE(memory.IsNewerFormat()) << bytes;
    EXPECT_TRUE(memory.Entries().empty()) << bytes;
  }
}

TEST(UsageMemory, WhatItWritesItReadsBackAlike) {
  UsageMemory memory;
  memory.Note({"sig", 0}, 1000);
  memory.Note({"sig", 1}, 1001);
  memory.Note({"よろしく 𠮷", 0}, 1002);
  memory.Note({"a\ttab", 3}, 1003);
  memory.Note({"", 0}, 1004);
  memory.Note({"sig", 0}, 1005);
  ASSERT_EQ(memory.Entries().size(), 5u);
  EXPECT_EQ(memory.Entries()[0], (UsageEntry{{"sig", 0}, 2, 1005}));

  const std::string text = memory.Serialize();
  EXPECT_TRUE(text.starts_with(kHeader));
  EXPECT_EQ(UsageMemory::Parse(text).Entries(), memory.Entries());
}

TEST(UsageMemory, ANameTheFileCannotHoldIsNotNoted) {
  UsageMemory memory;
  for (const std::string_view name : {"a\nb"sv, "a\rb"sv, "a\0b"sv, "\xFF"sv}) memory.Note({std::string(name), 0}, 1);
  memory.Note({std::string(UsageMemory::kMaxNameBytes + 1, 'n'), 0}, 1);
  EXPECT_TRUE(memory.Entries().empty());
}

TEST(UsageMemory, ANewNameBeyondTheBoundTakesThePlaceOfTheOldestUse) {
  UsageMemory memory = Full(1000);
  memory.Note({"name 0", 0}, 5000);  // the oldest is used again and is now the latest
  memory.Note({"new", 0}, 6000);
  ASSERT_EQ(memory.Entries().size(), UsageMemory::kMaxEntries);
  EXPECT_EQ(memory.Entries().front().Key.Name, "name 0");
  EXPECT_EQ(memory.Entries()[1].Key.Name, "name 2") << "name 1 was the oldest";
  EXPECT_EQ(memory.Entries().back(), (UsageEntry{{"new", 0}, 1, 6000}));
}

// A file of more entries than the bound (written by hand, or merged by a copy) keeps
// the latest uses, in the file's order.
TEST(UsageMemory, AFileBeyondTheBoundKeepsTheLatestUses) {
  std::string text(kHeader);
  for (std::size_t i = 0; i <= UsageMemory::kMaxEntries; ++i) {
    // The oldest use is in the middle of the file.
    const std::size_t lastUse = i == 500 ? 1 : 100 + i;
    text += "1\t" + std::to_string(lastUse) + "\t0\tname " + std::to_string(i) + "\n";
  }
  const UsageMemory memory = UsageMemory::Parse(text);
  ASSERT_EQ(memory.Entries().size(), UsageMemory::kMaxEntries);
  EXPECT_EQ(memory.Entries()[499].Key.Name, "name 499");
  EXPECT_EQ(memory.Entries()[500].Key.Name, "name 501");
  EXPECT_EQ(memory.Entries().back().Key.Name, "name 1000");
}

// A hostile file is read only up to the bound, and a line that the bound cuts is
// dropped, not read as a shorter one.
TEST(UsageMemory, AFileIsReadOnlyUpToTheBound) {
  const std::string start = std::string(kHeader) + "1\t5\t0\tfirst\n1\t5\t0\t";
  for (const std::size_t cutAfter : {std::size_t{0}, std::size_t{9}}) {
    SCOPED_TRACE(cutAfter);
    // A filler line too long to keep, then "1 5 0 cutname" with the bound `cutAfter` bytes into it.
    std::string text = start + std::string(UsageMemory::kMaxFileBytes - cutAfter - start.size() - 1, 'x') + "\n";
    text += "1\t5\t0\tcutname\n";
    ASSERT_EQ(text.find("1\t5\t0\tcutname") + cutAfter, UsageMemory::kMaxFileBytes);
    EXPECT_EQ(Body(UsageMemory::Parse(text)), "1\t5\t0\tfirst\r\n");
  }
}

TEST(UsageMemory, AUseWeighsByItsAge) {
  constexpr std::int64_t kNow = 1'800'000'000;
  constexpr std::int64_t kHour = 3600;
  constexpr std::int64_t kDay = 24 * kHour;
  struct Row {
    std::int64_t age;
    double weight;
  };
  const Row rows[] = {
      {0, 4},           {kHour - 1, 4}, {kHour, 2},
      {kDay - 1, 2},    {kDay, 0.5},    {7 * kDay - 1, 0.5},
      {7 * kDay, 0.25}, {kNow, 0.25},   {-kDay, 4} /* a clock set back: counts as now */,
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.age);
    EXPECT_EQ(tavrin::UsageAgeWeight(kNow - row.age, kNow), row.weight);
    EXPECT_EQ(tavrin::UsageScore({{"sig", 0}, 6, kNow - row.age}, kNow), 6 * row.weight);
  }
  const std::uint32_t most = std::numeric_limits<std::uint32_t>::max();
  EXPECT_EQ(tavrin::UsageScore({{"sig", 0}, most, kNow}, kNow), 4.0 * most);
}

TEST(UsageMemory, TheFileLiesBesideTheList) {
  EXPECT_EQ(tavrin::UsageFilePathFor(u"C:\\Tools\\메모.dat"), u"C:\\Tools\\메모.dat.usage");
}
