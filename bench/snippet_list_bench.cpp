// Figures for the snippet list at a million lines: cutting the file's bytes into
// lines, working out the names, and a lookup that has to compare every line.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/snippet_list.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Stands in for the locale comparison: same length, ASCII letters without case.
bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

std::string MillionLines() {
  std::string bytes;
  for (int i = 0; i < 1000000; ++i) {
    bytes += "snippet name " + std::to_string(i) + "=the text of snippet number " + std::to_string(i) + "\r\n";
  }
  return bytes;
}

}  // namespace

int main() {
  const std::string bytes = MillionLines();
  std::printf("buffer: 1,000,000 lines, %zu bytes\n", bytes.size());

  auto start = Clock::now();
  const tavrin::SnippetList list = tavrin::CutIntoLines(bytes);
  std::printf("CutIntoLines:  %8.1f ms (%zu lines)\n", MillisecondsSince(start), list.Lines.size());

  start = Clock::now();
  const auto names = tavrin::SnippetNames(list, tavrin::IsShiftJisLeadByte);
  std::printf("SnippetNames:  %8.1f ms (%zu names)\n", MillisecondsSince(start), names.size());

  // No line matches, so every line is split and compared.
  start = Clock::now();
  const std::string text =
      tavrin::LookUpSnippet(list, "no such snippet", tavrin::IsShiftJisLeadByte, AsciiEqualsIgnoreCase);
  std::printf("LookUpSnippet: %8.1f ms (worst case, %s)\n", MillisecondsSince(start),
              text.empty() ? "not found" : "found?");

  start = Clock::now();
  const std::string last =
      tavrin::LookUpSnippet(list, "SNIPPET NAME 999999", tavrin::IsShiftJisLeadByte, AsciiEqualsIgnoreCase);
  std::printf("LookUpSnippet: %8.1f ms (last line, \"%s\")\n", MillisecondsSince(start), last.c_str());
  return 0;
}
