// Time per typed character of the drop-down list's completion over 1,000,000 names:
// the worst case (no name matches, every entry is compared) and a match at the first.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ui/completion.h"

namespace {

constexpr int kEntryCount = 1'000'000;
constexpr int kRepeats = 20;

char FoldedAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; }

// An ASCII stand-in for the program's locale comparison.
bool AsciiEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
  }
  return true;
}

std::vector<std::string> MakeEntries() {
  std::vector<std::string> entries;
  entries.reserve(kEntryCount);
  for (int i = 0; i < kEntryCount; ++i) entries.push_back("Snippet" + std::to_string(i));
  return entries;
}

void Measure(const char* label, const std::vector<std::string>& entries, const tavrin::FieldState& field,
             std::string_view character) {
  using Clock = std::chrono::steady_clock;
  int updates = 0;
  const auto start = Clock::now();
  for (int i = 0; i < kRepeats; ++i) {
    const auto result = tavrin::CompleteCharacter(field, character, entries, tavrin::IsShiftJisLeadByte, AsciiEquals);
    updates += result.Kind == tavrin::CompletionResult::Outcome::Update;
  }
  const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
  std::printf("%-34s %10.1f us per key (%d of %d completed)\n", label, elapsed.count() / kRepeats, updates, kRepeats);
}

}  // namespace

int main() {
  const std::vector<std::string> entries = MakeEntries();
  std::printf("%d entries\n", kEntryCount);
  Measure("no match (field \"snip\", key x)", entries, {"snip", 4, 4}, "x");
  Measure("first entry matches (key s)", entries, {"", 0, 0}, "s");
  return 0;
}
