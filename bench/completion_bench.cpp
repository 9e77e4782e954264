// Time per typed character of the drop-down list's completion over 1,000,000 names:
// the worst case (no name matches, every entry is compared) and a match at the first.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drop_down/completion.h"

namespace {

constexpr int kEntryCount = 1'000'000;
constexpr int kRepeats = 20;

char FoldedAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; }

// An ASCII stand-in for the system's lower-case mapping.
std::string AsciiLower(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldedAscii(c);
  return folded;
}

std::vector<std::string> MakeEntries() {
  std::vector<std::string> entries;
  entries.reserve(kEntryCount);
  for (int i = 0; i < kEntryCount; ++i) entries.push_back("Snippet" + std::to_string(i));
  return entries;
}

void Measure(const char* label, const std::vector<std::string_view>& entries, const tavrin::CaseFold& fold,
             const tavrin::FieldState& field, std::string_view character) {
  using Clock = std::chrono::steady_clock;
  int updates = 0;
  const auto start = Clock::now();
  for (int i = 0; i < kRepeats; ++i) {
    const auto result = tavrin::CompleteCharacter(field, character, entries, tavrin::IsShiftJisLeadByte, fold);
    updates += result.Kind == tavrin::CompletionResult::Outcome::Update;
  }
  const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
  std::printf("%-34s %10.1f us per key (%d of %d completed)\n", label, elapsed.count() / kRepeats, updates, kRepeats);
}

}  // namespace

int main() {
  const std::vector<std::string> names = MakeEntries();
  const std::vector<std::string_view> entries(names.begin(), names.end());
  const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(tavrin::IsShiftJisLeadByte, AsciiLower);
  std::printf("%d entries\n", kEntryCount);
  Measure("no match (field \"snip\", key x)", entries, fold, {"snip", 4, 4}, "x");
  Measure("first entry matches (key s)", entries, fold, {"", 0, 0}, "s");
  return 0;
}
