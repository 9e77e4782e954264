// Figures for the usage file through the real file system: reading a full file of
// 1,000 names at start, and one insertion's round (lock, read, note, write whole,
// put in place). Runs in a folder of its own under the system's temporary folder.
//   usage_cost [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text_convert_win32.h"
#include "files/snippet_file_win32.h"
#include "usage/usage_file_win32.h"

namespace {

// Turns a performance-counter difference into milliseconds by dividing by the counter frequency:
// 30,000 ticks at 10,000,000 per second give 3.0 ms.
double Milliseconds(LARGE_INTEGER start, LARGE_INTEGER end) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Runs the work once per round, passing the round's index, then sorts the times; the median is the
// element at size/2, so with 50 rounds it is index 25, the upper of the two middle values. Needs
// at least one round.
template <class Work>
void Report(const char* what, int rounds, Work work) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    work(round);
    QueryPerformanceCounter(&end);
    times.push_back(Milliseconds(start, end));
  }
  std::sort(times.begin(), times.end());
  std::printf("%-44s median %7.3f ms, fastest %7.3f ms, slowest %7.3f ms (%d rounds)\n", what, times[times.size() / 2],
              times.front(), times.back(), rounds);
}

// Creates or truncates the file, shared with no one, and counts it written only when the single
// WriteFile call took every byte.
bool WriteWhole(const std::wstring& path, const std::string& bytes) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  // At least one round, so Report always has a median; a non-numeric argument makes atoi give 0,
  // which becomes 1.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  const std::wstring folder = std::wstring(temp) + L"tavrin-usage-cost-" + std::to_wstring(GetCurrentProcessId());
  // The process id gives each run its own folder; if it already exists, the run ends with exit
  // code 1.
  if (!CreateDirectoryW(folder.c_str(), nullptr)) return 1;
  const std::wstring listPath = folder + L"\\tavrin.dat";

  constexpr int kNames = static_cast<int>(tavrin::UsageMemory::kMaxEntries);
  std::string listBytes;
  for (int i = 0; i < kNames; ++i)
    listBytes += "snippet name " + std::to_string(i) + "=text " + std::to_string(i) + "\r\n";
  if (!WriteWhole(listPath, listBytes)) return 1;
  const std::u16string listPath16(tavrin::AsUtf16(listPath));
  const tavrin::SnippetList list = tavrin::LoadSnippetList(listPath16);
  const tavrin::UsageFile usage(tavrin::UsageFilePathFor(listPath16));

  const std::int64_t now = tavrin::UsageClockNow();
  // Fills the usage memory with one insertion per line, each one clock unit older, before anything
  // is timed.
  for (int i = 0; i < kNames; ++i) usage.NoteInsertion(list, static_cast<std::uint32_t>(i), now - i);
  std::printf("usage file: %zu entries\n", usage.Read().Entries().size());

  Report("read at start (1,000 names)", rounds, [&](int) { static_cast<void>(usage.Read()); });
  // Every round notes a name already in the file, cycling through the lines with round % kNames.
  Report("an insertion noted (lock, read, note, write)", rounds,
         [&](int round) { usage.NoteInsertion(list, static_cast<std::uint32_t>(round % kNames), now); });

  // Files go first, since RemoveDirectoryW removes only an empty folder.
  DeleteFileW((listPath + L".usage").c_str());
  DeleteFileW(listPath.c_str());
  RemoveDirectoryW(folder.c_str());
  return 0;
}
