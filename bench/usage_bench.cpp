// Figures for the memory of use: the scores of a 1,000,000-line list from a full
// memory of 1,000 names, in a code-page list and in a Unicode one; the key of the
// list's last line; and reading and writing a full usage file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/support/test_list_system.h"
#include "usage/usage_lines.h"
#include "usage/usage_memory.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kNow = 1'800'000'000;
constexpr int kRounds = 7;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of a few rounds of work, in milliseconds.
template <class Work>
double Median(Work work) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    work();
    times.push_back(MillisecondsSince(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Names that share their start and mostly their length, as numbered snippets do: the
// cheap look at a name's length and first letter lets every line through, so every
// name is folded. The worst case for the pass.
std::string ListText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "Snippet name " + std::to_string(i) + "=the text of snippet number " + std::to_string(i) + "\r\n";
  }
  return text;
}

// 1,000 names spread over the list, some of them as another line of the same name
// that the list lacks, with uses of every age.
tavrin::UsageMemory FullMemory(int lines) {
  tavrin::UsageMemory memory;
  for (int i = 0; i < static_cast<int>(tavrin::UsageMemory::kMaxEntries); ++i) {
    const int line = static_cast<int>((static_cast<long long>(i) * 997 + 13) % lines);
    memory.Note({"snippet NAME " + std::to_string(line), static_cast<std::uint32_t>(i % 10 == 0)},
                kNow - static_cast<std::int64_t>(i) * 3000);
  }
  return memory;
}

void Report(const char* kind, const tavrin::SnippetList& list, const tavrin::UsageMemory& memory) {
  tavrin::UsageScoresOf(memory, list, kNow);  // the fold is made once, at the first key, in the program
  std::size_t scored = 0;
  const double scores = Median([&] { scored = tavrin::UsageScoresOf(memory, list, kNow).size(); });
  const auto last = static_cast<std::uint32_t>(list.Count() - 1);
  const double key = Median([&] { tavrin::UsageKeyOf(list, last); });
  std::printf("%-10s scores of %zu lines from %zu names: %7.1f ms (%zu lines scored); key of the last line: %6.2f ms\n",
              kind, list.Count(), memory.Entries().size(), scores, scored, key);
}

}  // namespace

int main() {
  constexpr int kLines = 1000000;
  const std::string text = ListText(kLines);
  const tavrin::UsageMemory memory = FullMemory(kLines);

  const tavrin::SnippetList codePage = tavrin::ReadSnippetList(text, tavrin::testing::AsciiListSystem());
  Report("code page", codePage, memory);
  const tavrin::SnippetList unicode = tavrin::testing::TestUnicodeList(tavrin::AsciiCodePageToUtf16(text));
  Report("Unicode", unicode, memory);

  const std::string file = memory.Serialize();
  const double parse = Median([&] { tavrin::UsageMemory::Parse(file); });
  tavrin::UsageMemory noted = memory;
  const double note = Median([&] { noted.Note({"one more", 0}, kNow); });
  const double serialize = Median([&] { static_cast<void>(memory.Serialize()); });
  std::printf("usage file of %zu entries, %zu bytes: read %.3f ms, note %.3f ms, write out %.3f ms\n",
              memory.Entries().size(), file.size(), parse, note, serialize);

  // A file of the most entries the read bound lets in: short, distinct ones.
  std::string crowded = "TavrinUsage 1\n";
  for (int i = 0; crowded.size() < tavrin::UsageMemory::kMaxFileBytes; ++i)
    crowded += "1\t" + std::to_string(i) + "\t0\t" + std::to_string(i) + "\n";
  std::size_t kept = 0;
  const double crowdedParse = Median([&] { kept = tavrin::UsageMemory::Parse(crowded).Entries().size(); });
  std::printf("a crowded file of %zu bytes: read %.1f ms (%zu entries kept)\n", crowded.size(), crowdedParse, kept);
  return 0;
}
