// The usage file's reading, and the memory against a list. Input: the usage file's
// bytes, a NUL byte, then a list file's bytes (read as a code-page list in Shift-JIS,
// or as UTF-8 or UTF-16 where it looks so).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "../support/test_list_system.h"
#include "fuzz_support.h"
#include "usage/usage_lines.h"
#include "usage/usage_memory.h"

namespace {

using tavrin::UsageMemory;
using tavrin::fuzz::Check;

// One fixed time for every Note and every score, so a run's result depends only on its input
// bytes.
constexpr std::int64_t kNow = 1'800'000'000;
// Caps how many of the list's first lines are noted and checked, which keeps each fuzz run short.
constexpr std::uint32_t kLinesChecked = 40;

// Duplicate keys are caught because set emplace returns false in .second when the same name and
// occurrence pair is already there.
void CheckEntries(const UsageMemory& memory) {
  Check(memory.Entries().size() <= UsageMemory::kMaxEntries, "the bound holds");
  std::set<std::pair<std::string, std::uint32_t>> keys;
  for (const tavrin::UsageEntry& entry : memory.Entries()) {
    Check(UsageMemory::CanKeep(entry.Key.Name), "a kept name is one the file can hold");
    Check(entry.Count >= 1 && entry.LastUse >= 0 && entry.LastUse <= tavrin::kLatestUsageTime, "numbers in range");
    Check(keys.emplace(entry.Key.Name, entry.Key.Occurrence).second, "each key once");
  }
}

// Serializing and parsing again must give equal entries and byte-identical text, and the written
// text must never read as a newer format.
void CheckRoundTrip(const UsageMemory& memory) {
  const std::string text = memory.Serialize();
  const UsageMemory again = UsageMemory::Parse(text);
  Check(!again.IsNewerFormat(), "what it writes it reads");
  Check(again.Entries() == memory.Entries(), "parse(serialize(parse(x))) is parse(x)");
  Check(again.Serialize() == text, "the text is stable");
}

// Each line's key, noted alone, scores that line and no other.
void CheckKeysNameTheirLines(const tavrin::SnippetList& list) {
  for (std::uint32_t line = 0; line < list.Count() && line < kLinesChecked; ++line) {
    const auto key = tavrin::UsageKeyOf(list, line);
    if (!key) continue;
    // A fresh memory holds only this one key, so the check expects exactly one score, 4.0, on this
    // line and none on any other.
    UsageMemory memory;
    memory.Note(*key, kNow);
    const tavrin::UsageScores scores = tavrin::UsageScoresOf(memory, list, kNow);
    Check(scores.size() == 1 && scores.count(line) == 1 && scores.at(line) == 4.0, "a line's key scores that line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = tavrin::fuzz::AsText(data, size);
  // With no NUL, split is npos, so substr takes the whole input as the usage file and no list is
  // read.
  const std::size_t split = input.find('\0');
  const std::string_view usageBytes = input.substr(0, split);
  UsageMemory memory = UsageMemory::Parse(usageBytes);
  CheckEntries(memory);
  if (memory.IsNewerFormat()) Check(memory.Entries().empty(), "a later version gives nothing");
  CheckRoundTrip(memory);
  if (split == std::string_view::npos) return 0;

  // Static, so the list system is built once and shared by every run in the process.
  static const auto system = tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte);
  const tavrin::SnippetList list = tavrin::ReadSnippetList(input.substr(split + 1), system);
  const tavrin::UsageScores scores = tavrin::UsageScoresOf(memory, list, kNow);
  for (const auto& [line, score] : scores) Check(line < list.Count() && score > 0, "scores name lines of the list");
  CheckKeysNameTheirLines(list);
  // Noting keys into the parsed memory must still keep the entry bound and a stable round trip.
  for (std::uint32_t line = 0; line < list.Count() && line < kLinesChecked; ++line) {
    if (const auto key = tavrin::UsageKeyOf(list, line)) memory.Note(*key, kNow);
  }
  CheckEntries(memory);
  CheckRoundTrip(memory);
  return 0;
}
