// Figures for finding a list file's encoding, against loading the list as the program
// does (one read, then ReadSnippetList: the encoding found, a Unicode list converted
// to UTF-16, the text cut into lines). Give it list files; each is loaded five times
// and the median of each figure is printed.
//
//   list_encoding_bench FILE...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "common/unicode_text.h"
#include "files/list_text.h"
#include "files/snippet_list.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses steady_clock, so a change to the wall clock during a round cannot skew a figure.
double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts a copy and takes the value at size/2: with the five rounds that is the third-smallest, and
// with an even count it would be the upper of the two middle values.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

const char* NameOf(tavrin::ListEncoding encoding) {
  switch (encoding) {
    case tavrin::ListEncoding::CodePage:
      return "code page";
    case tavrin::ListEncoding::Utf8:
      return "UTF-8";
    case tavrin::ListEncoding::Utf16Le:
      return "UTF-16 LE";
    case tavrin::ListEncoding::Utf16Be:
      return "UTF-16 BE";
  }
  // Reached only for a value that matches none of the four cases.
  return "?";
}

// Each vector gets one entry per round, in the order the steps run.
struct Figures {
  std::vector<double> read, load, probe, decode, wholeCount, wholeCheck;
};

// The file in one read into a buffer of its size, as the program reads it.
std::shared_ptr<char[]> ReadWhole(const char* path, std::size_t& size) {
  // The buffer gets one spare byte past the file's length, and size is set twice: first to the
  // length from ftell, then to the bytes fread actually returned.
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  std::fseek(file, 0, SEEK_END);
  size = static_cast<std::size_t>(std::ftell(file));
  std::fseek(file, 0, SEEK_SET);
  std::shared_ptr<char[]> bytes(new char[size + 1]);
  size = std::fread(bytes.get(), 1, size, file);
  std::fclose(file);
  return bytes;
}

// Each of the five rounds reads the file again, so the read time and the load are both measured on
// a fresh buffer; false only when the file cannot be opened.
bool Measure(const char* path) {
  Figures figures;
  tavrin::SnippetList list;
  std::size_t size = 0;
  for (int round = 0; round < 5; ++round) {
    // Drops the previous round's list before the clock starts, so freeing it is not counted in
    // this round's ReadSnippetList time.
    list = {};
    auto start = Clock::now();
    std::shared_ptr<char[]> bytes = ReadWhole(path, size);
    if (!bytes) return false;
    figures.read.push_back(MillisecondsSince(start));
    const std::string_view text(bytes.get(), size);

    start = Clock::now();
    // The result is thrown away: only the time is kept.
    tavrin::ProbeListEncoding(text);
    figures.probe.push_back(MillisecondsSince(start));

    start = Clock::now();
    const tavrin::ListText decoded = tavrin::DecodeListText(text);
    figures.decode.push_back(MillisecondsSince(start));

    start = Clock::now();
    // The check pass below covers only the bytes this count reports, so both passes run over the
    // same span.
    const std::size_t textBytes = tavrin::MeasureUtf8(text).Bytes;
    figures.wholeCount.push_back(MillisecondsSince(start));

    start = Clock::now();
    tavrin::FirstInvalidUtf8(text.substr(0, textBytes));
    figures.wholeCheck.push_back(MillisecondsSince(start));

    start = Clock::now();
    // The buffer is moved into the list, so bytes is empty after this call and the list owns the
    // text.
    list = tavrin::ReadSnippetList(std::move(bytes), size, std::make_shared<const tavrin::ListSystem>());
    // Load is the ReadSnippetList time plus this round's read.
    figures.load.push_back(MillisecondsSince(start) + figures.read.back());
  }
  const double load = Median(figures.load);
  // Each step as a percentage of the median load: a 0.5 ms probe against a 50 ms load prints 1.0
  // %.
  const auto share = [load](double ms) { return 100.0 * ms / load; };
  // The encoding and line count come from the last round's list.
  std::printf("%s: %zu bytes, %s, %zu lines\n", path, size, NameOf(list.Encoding()), list.Count());
  std::printf("  load (read + ReadSnippetList)             %8.1f ms\n", load);
  std::printf("  read                                      %8.1f ms\n", Median(figures.read));
  std::printf("  finding the encoding (ProbeListEncoding)  %8.3f ms  %5.1f %%\n", Median(figures.probe),
              share(Median(figures.probe)));
  std::printf("  DecodeListText (probe, conversion)        %8.1f ms  %5.1f %%\n", Median(figures.decode),
              share(Median(figures.decode)));
  std::printf("  for comparison, a whole-text pass that\n");
  std::printf("    only counts (MeasureUtf8)               %8.1f ms  %5.1f %%\n", Median(figures.wholeCount),
              share(Median(figures.wholeCount)));
  std::printf("    checks every sequence (FirstInvalidUtf8) %7.1f ms  %5.1f %%\n", Median(figures.wholeCheck),
              share(Median(figures.wholeCheck)));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: list_encoding_bench FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    // An unreadable file is reported and skipped; the exit code stays 0.
    if (!Measure(argv[i])) std::fprintf(stderr, "cannot read %s\n", argv[i]);
  }
  return 0;
}
