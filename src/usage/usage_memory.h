#pragma once
// The memory of use: which snippets were inserted, how often and when last, kept per
// list in a small text file of Tavrin's own. An entry names a line by its name and by
// which line of that name it is (the first, the second...), never by its text.
// Reading is tolerant: a damaged line is dropped and the rest kept. Portable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// A line as the memory names it: its name in UTF-8, and how many earlier lines have
// the same name.
struct UsageKey {
  std::string Name;
  std::uint32_t Occurrence = 0;
  bool operator==(const UsageKey&) const = default;
};

struct UsageEntry {
  UsageKey Key;
  std::uint32_t Count = 0;   // insertions, at least 1
  std::int64_t LastUse = 0;  // UTC seconds since 1970
  bool operator==(const UsageEntry&) const = default;
};

// Times later than the year 9999 are damage, not a clock.
inline constexpr std::int64_t kLatestUsageTime = 253402300799;

class UsageMemory {
 public:
  static constexpr std::size_t kMaxEntries = 1000;
  // A longer name is not kept: 1,000 entries stay well under the read bound.
  static constexpr std::size_t kMaxNameBytes = 512;
  // More of a file than this is never read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  static constexpr int kVersion = 1;

  // Reads what it can of a file's bytes (at most kMaxFileBytes of them): damaged lines
  // are dropped; entries of the same key are merged; beyond kMaxEntries the oldest
  // last uses are dropped. A file of a newer version gives no entries and says so.
  static UsageMemory Parse(std::string_view bytes);
  // The file's text: the header line, then one line per entry in the memory's order.
  std::string Serialize() const;

  // One more insertion of the line `key` at `now`. A new key beyond the bound takes
  // the place of the entry with the oldest last use. A name that the file cannot hold
  // (see CanKeep) is not noted.
  void Note(const UsageKey& key, std::int64_t now);

  const std::vector<UsageEntry>& Entries() const { return entries_; }
  // Written by a later Tavrin: neither read nor to be written over.
  bool IsNewerFormat() const { return newerFormat_; }

  // Well-formed UTF-8 without NUL, CR or LF, at most kMaxNameBytes long.
  static bool CanKeep(std::string_view name);

 private:
  void KeepNewest(std::size_t count);

  std::vector<UsageEntry> entries_;
  bool newerFormat_ = false;
};

// How much an insertion counts by how long ago it was: x4 within the hour, x2 within
// the day, x1/2 within the week, x1/4 older. A last use after `now` (a clock set back)
// counts as now.
double UsageAgeWeight(std::int64_t lastUse, std::int64_t now);
double UsageScore(const UsageEntry& entry, std::int64_t now);

// The usage file beside a list: the list file's name with ".usage" after it.
std::u16string UsageFilePathFor(std::u16string_view listFilePath);

}  // namespace tavrin
