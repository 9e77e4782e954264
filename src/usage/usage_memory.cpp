/*
 * Reads and writes the usage file's text and keeps the memory's entries within their bounds. Parse
 * takes the bytes line by line through TakeLine, ReadHeader and ParseEntry, merges lines of the
 * same key through KeyText and trims with KeepNewest. Serialize writes the same fields back in the
 * same order, so its output parses to the same entries. Note changes the entries in place, and
 * UsageScore weighs an entry by its count and age.
 */
#include "usage/usage_memory.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "common/unicode_text.h"

namespace tavrin {
namespace {

// The header line is this name followed by the version in decimal, as Serialize writes it and
// ReadHeader checks it.
constexpr std::string_view kFormatName = "TavrinUsage ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kSeparator = '\t';

constexpr std::int64_t kHour = 60 * 60;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kWeek = 7 * kDay;

// Decimal digits only (no sign, no blank), up to `limit`.
template <class Number>
std::optional<Number> ParseNumber(std::string_view digits, Number limit) {
  // More than 24 characters counts as damage whatever the digits are. The bound is checked after
  // every digit, so the value never passes `limit` before the next multiplication; for the limits
  // used here (at most kLatestUsageTime) ten times it plus nine fits in 64 bits. For example,
  // "0042" with a limit of 100 gives 42, and "4294967296" against the uint32 maximum gives
  // nothing.
  if (digits.empty() || digits.size() > 24) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > static_cast<std::uint64_t>(limit)) return std::nullopt;
  }
  return static_cast<Number>(value);
}

// The text up to the next separator, taken off `rest`; nothing when there is none.
std::optional<std::string_view> TakeField(std::string_view& rest) {
  const std::size_t end = rest.find(kSeparator);
  // Without a tab the field is not there at all, so a line with fewer than four fields fails here
  // rather than being read short.
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return field;
}

// "count <tab> last use <tab> occurrence <tab> name": the name is the rest of the
// line, tabs and all.
std::optional<UsageEntry> ParseEntry(std::string_view line) {
  const auto countText = TakeField(line);
  const auto lastUseText = TakeField(line);
  const auto occurrenceText = TakeField(line);
  if (!countText || !lastUseText || !occurrenceText) return std::nullopt;
  const auto count = ParseNumber<std::uint32_t>(*countText, std::numeric_limits<std::uint32_t>::max());
  const auto lastUse = ParseNumber<std::int64_t>(*lastUseText, kLatestUsageTime);
  const auto occurrence = ParseNumber<std::uint32_t>(*occurrenceText, std::numeric_limits<std::uint32_t>::max());
  // A count of 0 is refused because an entry holds at least one insertion. The name is what is
  // left after three tabs, and it must pass CanKeep like any noted name.
  if (!count || *count == 0 || !lastUse || !occurrence || !UsageMemory::CanKeep(line)) return std::nullopt;
  return UsageEntry{{std::string(line), *occurrence}, *count, *lastUse};
}

enum class Header { Current, Newer, Damaged };

Header ReadHeader(std::string_view line) {
  if (!line.starts_with(kFormatName)) return Header::Damaged;
  const auto version = ParseNumber<int>(line.substr(kFormatName.size()), std::numeric_limits<int>::max());
  // A version below kVersion (0, say) counts as damage, not as older data.
  if (!version || *version < UsageMemory::kVersion) return Header::Damaged;
  return *version == UsageMemory::kVersion ? Header::Current : Header::Newer;
}

// The next line of `rest` without its line break (LF or CR LF), taken off `rest`.
std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  // When no LF is left, the whole rest is the line and `rest` becomes empty, which ends Parse's
  // loop.
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  // The CR is removed so that files with LF and with CR LF line ends read the same.
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::uint32_t SaturatedSum(std::uint32_t a, std::uint32_t b) {
  // The count stops at the top of uint32 instead of wrapping: 4294967290 + 10 gives 4294967295.
  return a > std::numeric_limits<std::uint32_t>::max() - b ? std::numeric_limits<std::uint32_t>::max() : a + b;
}

// The occurrence is digits only, so the first tab ends it. "0\tsig" and "1\tsig" stay distinct
// keys even when a name holds tabs itself.
std::string KeyText(const UsageKey& key) { return std::to_string(key.Occurrence) + '\t' + key.Name; }

}  // namespace

UsageMemory UsageMemory::Parse(std::string_view bytes) {
  UsageMemory memory;
  std::string_view rest = bytes.substr(0, kMaxFileBytes);
  // A last line cut off by the bound is only part of a line.
  if (bytes.size() > kMaxFileBytes) rest = rest.substr(0, rest.rfind('\n') + 1);
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
  // A damaged header is dropped like any damaged line; the entries after it are kept.
  if (ReadHeader(TakeLine(rest)) == Header::Newer) {
    memory.newerFormat_ = true;
    return memory;
  }
  std::unordered_map<std::string, std::size_t> indexOfKey;
  while (!rest.empty()) {
    std::optional<UsageEntry> entry = ParseEntry(TakeLine(rest));
    if (!entry) continue;
    // The map records the index of a key's first line only. Later lines of the same key add their
    // counts to that entry and keep the later of the two last uses.
    const auto [place, isNew] = indexOfKey.try_emplace(KeyText(entry->Key), memory.entries_.size());
    if (isNew) {
      memory.entries_.push_back(std::move(*entry));
    } else {
      UsageEntry& kept = memory.entries_[place->second];
      kept.Count = SaturatedSum(kept.Count, entry->Count);
      kept.LastUse = std::max(kept.LastUse, entry->LastUse);
    }
  }
  // Trimming happens after merging, so a key spread over many lines counts once against
  // kMaxEntries.
  memory.KeepNewest(kMaxEntries);
  return memory;
}

std::string UsageMemory::Serialize() const {
  // Lines end in CR LF, which TakeLine accepts as well as a bare LF.
  std::string text = std::string(kFormatName) + std::to_string(kVersion) + "\r\n";
  for (const UsageEntry& entry : entries_) {
    text += std::to_string(entry.Count) + kSeparator + std::to_string(entry.LastUse) + kSeparator +
            std::to_string(entry.Key.Occurrence) + kSeparator + entry.Key.Name + "\r\n";
  }
  return text;
}

void UsageMemory::Note(const UsageKey& key, std::int64_t now) {
  // This is the same check Parse applies, so every noted name can be written and read back.
  if (!CanKeep(key.Name)) return;
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const UsageEntry& e) { return e.Key == key; });
  if (found != entries_.end()) {
    found->Count = SaturatedSum(found->Count, 1);
    // `now` is clamped into [0, kLatestUsageTime] so the written time passes ParseNumber when read
    // back; a negative clock gives 0.
    found->LastUse = std::clamp<std::int64_t>(now, 0, kLatestUsageTime);
    return;
  }
  // Trimming to one below the bound before the push means the new entry is never the one dropped,
  // and there are at most kMaxEntries entries afterwards.
  KeepNewest(kMaxEntries - 1);
  entries_.push_back({key, 1, std::clamp<std::int64_t>(now, 0, kLatestUsageTime)});
}

// Drops the entries with the oldest last uses until `count` are left, the later of two
// equally old ones first; the others keep their order.
void UsageMemory::KeepNewest(std::size_t count) {
  if (entries_.size() <= count) return;
  std::vector<std::size_t> byAge(entries_.size());
  std::iota(byAge.begin(), byAge.end(), std::size_t{0});
  // The indices are sorted by LastUse, newest first. The sort is stable, so of equal times the
  // lower index ranks first and the later one falls off. For example, last uses [5, 3, 3] kept to
  // 2 keep indices 0 and 1.
  std::stable_sort(byAge.begin(), byAge.end(),
                   [&](std::size_t a, std::size_t b) { return entries_[a].LastUse > entries_[b].LastUse; });
  std::vector<bool> keep(entries_.size(), false);
  for (std::size_t i = 0; i < count; ++i) keep[byAge[i]] = true;
  // Copying in index order keeps the survivors in their earlier order, which is the order
  // Serialize writes.
  std::vector<UsageEntry> kept;
  kept.reserve(count);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (keep[i]) kept.push_back(std::move(entries_[i]));
  }
  entries_ = std::move(kept);
}

bool UsageMemory::CanKeep(std::string_view name) {
  // The explicit length of 3 is needed because the literal's NUL would otherwise end the set.
  return name.size() <= kMaxNameBytes && name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos &&
         FirstInvalidUtf8(name) == std::string_view::npos;
}

double UsageAgeWeight(std::int64_t lastUse, std::int64_t now) {
  // A last use after `now` gives an age of 0, which takes the hour's weight.
  const std::int64_t age = now > lastUse ? now - lastUse : 0;
  // For example, lastUse 1000 and now 4000 give an age of 3000, under 3600, so the weight is 4.0.
  if (age < kHour) return 4.0;
  if (age < kDay) return 2.0;
  if (age < kWeek) return 0.5;
  return 0.25;
}

double UsageScore(const UsageEntry& entry, std::int64_t now) {
  // For example, a count of 3 last used within the hour scores 3 × 4.0 = 12.0.
  return static_cast<double>(entry.Count) * UsageAgeWeight(entry.LastUse, now);
}

// For example, "tavrin.dat" gives "tavrin.dat.usage".
std::u16string UsageFilePathFor(std::u16string_view listFilePath) { return std::u16string(listFilePath) + u".usage"; }

}  // namespace tavrin
