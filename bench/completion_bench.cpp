// Time per typed character of the drop-down list's completion over 1,000,000 names:
// the worst case (no name matches, every entry is compared) and a match at the first;
// over names of their own, and over a snippet list's names as the program reads them
// (each line with the length of its name).
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/snippet_list.h"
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

template <class Complete>
void Measure(const char* label, Complete complete) {
  using Clock = std::chrono::steady_clock;
  int updates = 0;
  const auto start = Clock::now();
  for (int i = 0; i < kRepeats; ++i) updates += complete();
  const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
  std::printf("%-48s %10.1f us per key (%d of %d completed)\n", label, elapsed.count() / kRepeats, updates, kRepeats);
}

tavrin::SnippetList MakeList(const std::vector<std::string>& names, std::shared_ptr<const tavrin::CaseFold> fold) {
  std::string text;
  for (const std::string& name : names) text += name + "=text\r\n";
  tavrin::ListSystem system;
  system.isLead = tavrin::IsShiftJisLeadByte;
  system.codePageFold = [fold] { return fold; };
  return tavrin::ReadSnippetList(text, std::make_shared<const tavrin::ListSystem>(std::move(system)));
}

}  // namespace

int main() {
  const std::vector<std::string> names = MakeEntries();
  const std::vector<std::string_view> entries(names.begin(), names.end());
  const auto fold =
      std::make_shared<const tavrin::CaseFold>(tavrin::CaseFold::FromTextFold(tavrin::IsShiftJisLeadByte, AsciiLower));
  const auto typed = [&](const tavrin::FieldState& field, std::string_view character) {
    return [&entries, &fold, field, character] {
      const auto result = tavrin::CompleteCharacter(field, character, entries, tavrin::IsShiftJisLeadByte, *fold);
      return result.Kind == tavrin::CompletionResult::Outcome::Update;
    };
  };
  const tavrin::SnippetList list = MakeList(names, fold);
  const auto typedInList = [&](const tavrin::Utf16FieldState& field, std::u16string_view character) {
    return [&list, field, character] {
      const auto result = tavrin::CompleteCharacter(field, character, list);
      return result.Kind == tavrin::Utf16CompletionResult::Outcome::Update;
    };
  };
  std::printf("%d entries\n", kEntryCount);
  Measure("no match (field \"snip\", key x)", typed({"snip", 4, 4}, "x"));
  Measure("first entry matches (key s)", typed({"", 0, 0}, "s"));
  Measure("snippet list: no match (field \"snip\", key x)", typedInList({u"snip", 4, 4}, u"x"));
  Measure("snippet list: first entry matches (key s)", typedInList({u"", 0, 0}, u"s"));
  return 0;
}
