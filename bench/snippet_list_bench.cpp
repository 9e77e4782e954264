// Figures for the snippet list at a million lines: cutting the file's bytes into
// lines, working out the names, and a lookup that has to look at every line.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "files/snippet_list.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Stands in for the system's fold: ASCII letters to lower case.
std::string FoldAscii(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
  return folded;
}

std::string MillionLines() {
  std::string bytes;
  for (int i = 0; i < 1000000; ++i) {
    bytes += "snippet name " + std::to_string(i) + "=the text of snippet number " + std::to_string(i) + "\r\n";
  }
  return bytes;
}

// The list as the program loads it: the file read once into a buffer of its size,
// then cut in place.
tavrin::CodePageSnippetList ReadAndCut(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return {};
  std::fseek(file, 0, SEEK_END);
  const auto size = static_cast<std::size_t>(std::ftell(file));
  std::fseek(file, 0, SEEK_SET);
  std::shared_ptr<char[]> bytes(new char[size + 1]);
  const std::size_t read = std::fread(bytes.get(), 1, size, file);
  std::fclose(file);
  return tavrin::CutIntoLines(std::move(bytes), read);
}

}  // namespace

// With a file path: loads that file as the program does. Without: a generated list.
int main(int argc, char** argv) {
  auto start = Clock::now();
  tavrin::CodePageSnippetList list;
  if (argc > 1) {
    list = ReadAndCut(argv[1]);
    std::printf("read + cut:    %8.1f ms (%zu lines)\n", MillisecondsSince(start), list.Lines.size());
  } else {
    const std::string bytes = MillionLines();
    std::printf("buffer: 1,000,000 lines, %zu bytes\n", bytes.size());
    start = Clock::now();
    list = tavrin::CutIntoLines(bytes);
    std::printf("CutIntoLines:  %8.1f ms (%zu lines, copy included)\n", MillisecondsSince(start), list.Lines.size());
  }

  start = Clock::now();
  const auto names = tavrin::SnippetNames(list, tavrin::IsShiftJisLeadByte);
  std::printf("SnippetNames:  %8.1f ms (%zu names)\n", MillisecondsSince(start), names.size());

  const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(tavrin::IsShiftJisLeadByte, FoldAscii);
  // No line matches, so every line is looked at.
  start = Clock::now();
  const int none = tavrin::FirstLineNamed<char>(list.Lines, "no such snippet", fold);
  std::printf("FirstLineNamed: %8.1f ms (worst case, %s)\n", MillisecondsSince(start),
              none < 0 ? "not found" : "found?");

  start = Clock::now();
  const int last = tavrin::FirstLineNamed<char>(list.Lines, argc > 1 ? "zzzz" : "SNIPPET NAME 999999", fold);
  std::printf("FirstLineNamed: %8.1f ms (last line: line %d)\n", MillisecondsSince(start), last);
  return 0;
}
