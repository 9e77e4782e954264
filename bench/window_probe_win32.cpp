// Measures windowed programs from outside and compares them round by round.
//
//   window_probe [-r ROUNDS] [-w WARMUPS] [--keys ASCII] [--clipboard TEXT] [--settle MS] [-v]
//                LABEL COMMAND LABEL COMMAND...
//
// A control character among the keys is typed with Ctrl ("\x16" is Ctrl+V, which
// pastes the text that --clipboard put on the clipboard before the first round).
//
// Each round starts every command once, in the order given (A B A B ...), and takes:
//   visible  start of the process to its first visible top-level window;
//   keyN     one typed character (SendInput) to the focused control's changed text;
//   peak_ws, private  the process's peak working set and private bytes, in KiB,
//            taken `--settle` ms after the last key;
//   close    WM_CLOSE posted to that window to the end of the process.
// The warm-up rounds are run and not counted. For every later command it prints the
// median and the range of the per-round ratios against the first command.
// Exit code 0 when every run completed.
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "key_sender_win32.h"

namespace tavrin::bench {
namespace {

// A wait for the measured program ends after this long: a 1,000,000-line list takes
// seconds to show.
constexpr DWORD kDeadlineMs = 300000;
// The figures of a run, in the order they are printed.
enum Figure { kVisible, kKey1, kKey2, kKey3, kPeakWorkingSet, kPrivateBytes, kClose, kFigureCount };
const char* const kFigureNames[kFigureCount] = {"visible", "key1", "key2", "key3", "peak_ws", "private", "close"};

struct Options {
  int rounds = 5;
  int warmups = 1;
  std::string keys;
  std::string clipboard;
  DWORD settleMs = 0;
  bool verbose = false;
};

struct Command {
  std::string label;
  std::string commandLine;
};

// One run's figures; absent where not measured.
struct Run {
  std::optional<double> figures[kFigureCount];
  std::string failure;
};

double NowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

// The started process's top-level windows as they are created. Wine sends no
// EVENT_OBJECT_SHOW, so creation is watched and visibility polled.
struct CreatedWindows {
  DWORD processId = 0;
  std::vector<HWND> topLevel;
};
CreatedWindows g_created;

void CALLBACK OnObjectCreate(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (!window || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == g_created.processId) g_created.topLevel.push_back(window);
}

HWND FirstVisible() {
  for (HWND window : g_created.topLevel) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

void DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Waits for a visible top-level window of the process: sleeps until a window is
// created, then checks every millisecond.
HWND WaitForVisibleWindow(HANDLE process, double& seenAt) {
  const double deadline = NowMs() + kDeadlineMs;
  while (NowMs() < deadline) {
    const DWORD wait = g_created.topLevel.empty() ? static_cast<DWORD>(deadline - NowMs()) : 1;
    const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE, wait, QS_ALLINPUT);
    DispatchWaiting();
    if (HWND window = FirstVisible()) {
      seenAt = NowMs();
      return woke == WAIT_OBJECT_0 ? nullptr : window;
    }
    if (woke == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

// The control's text, as UTF-16 so that it does not depend on the code page; nothing
// when the program has not answered within the deadline.
std::optional<std::wstring> TextOf(HWND control) {
  wchar_t text[512];
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                           kDeadlineMs, &length)) {
    return std::nullopt;
  }
  return std::wstring(text, length);
}

HWND FocusOf(DWORD threadId) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

// Types the keys one by one; each is timed until the focused control's text differs.
void TypeKeys(const Options& options, HWND window, DWORD threadId, Run& run) {
  SetForegroundWindow(window);
  HWND focus = FocusOf(threadId);
  if (!focus) {
    run.failure = "no focused control to type into";
    return;
  }
  for (std::size_t i = 0; i < options.keys.size() && i < 3; ++i) {
    const std::optional<std::wstring> before = TextOf(focus);
    const double start = NowMs();
    TypeCharacter(options.keys[i]);
    for (;;) {
      const std::optional<std::wstring> now = TextOf(focus);
      if (!before || !now || NowMs() - start > kDeadlineMs) {
        run.failure = "typed key did not change the text";
        return;
      }
      if (*now != *before) break;
    }
    run.figures[kKey1 + i] = NowMs() - start;
  }
}

void TakeMemory(HANDLE process, Run& run) {
  // Private bytes are PagefileUsage: Windows gives the same figure there as in
  // PrivateUsage, and Wine fills in only the former.
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (GetProcessMemoryInfo(process, &counters, sizeof(counters))) {
    run.figures[kPeakWorkingSet] = static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;
    run.figures[kPrivateBytes] = static_cast<double>(counters.PagefileUsage) / 1024.0;
  }
}

// The process's end, or nothing after the deadline (then it is ended).
std::optional<double> WaitForEnd(HANDLE process, Run& run) {
  if (WaitForSingleObject(process, kDeadlineMs) != WAIT_OBJECT_0) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    run.failure = "the program did not end";
    return std::nullopt;
  }
  const double end = NowMs();
  DWORD exitCode = 0;
  if (GetExitCodeProcess(process, &exitCode) && exitCode != 0) run.failure = "exit code " + std::to_string(exitCode);
  return end;
}

void MeasureOpenWindow(const Options& options, const PROCESS_INFORMATION& started, HWND window, Run& run) {
  WaitForInputIdle(started.hProcess, kDeadlineMs);
  if (!options.keys.empty()) TypeKeys(options, window, started.dwThreadId, run);
  if (options.settleMs) Sleep(options.settleMs);
  TakeMemory(started.hProcess, run);
  const double closeAt = NowMs();
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (const std::optional<double> end = WaitForEnd(started.hProcess, run)) run.figures[kClose] = *end - closeAt;
}

Run MeasureOnce(const Options& options, const Command& command) {
  Run run;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  std::string commandLine = command.commandLine;
  g_created = CreatedWindows{};
  const double start = NowMs();
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &started)) {
    run.failure = "cannot start (error " + std::to_string(GetLastError()) + ")";
    return run;
  }
  g_created.processId = started.dwProcessId;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnObjectCreate,
                                       started.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
  ResumeThread(started.hThread);
  double seenAt = 0;
  HWND window = WaitForVisibleWindow(started.hProcess, seenAt);
  UnhookWinEvent(hook);
  if (window) {
    run.figures[kVisible] = seenAt - start;
    MeasureOpenWindow(options, started, window, run);
  } else {
    run.failure = "no visible window";
    TerminateProcess(started.hProcess, 1);
    WaitForSingleObject(started.hProcess, INFINITE);
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return run;
}

struct Spread {
  double median = 0, min = 0, max = 0;
};

std::optional<Spread> SpreadOf(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return Spread{median, values.front(), values.back()};
}

void PrintRun(int round, const Command& command, const Run& run) {
  std::printf("# round %d [%s]", round, command.label.c_str());
  for (int f = 0; f < kFigureCount; ++f) {
    if (run.figures[f]) std::printf(" %s=%.3f", kFigureNames[f], *run.figures[f]);
  }
  if (!run.failure.empty()) std::printf(" failed: %s", run.failure.c_str());
  std::printf("\n");
  std::fflush(stdout);
}

std::vector<double> Values(const std::vector<Run>& runs, int figure) {
  std::vector<double> values;
  for (const Run& run : runs) {
    if (run.failure.empty() && run.figures[figure]) values.push_back(*run.figures[figure]);
  }
  return values;
}

// Ratios of the same round's figures, where both runs completed.
std::vector<double> RoundRatios(const std::vector<Run>& later, const std::vector<Run>& first, int figure) {
  std::vector<double> ratios;
  for (std::size_t r = 0; r < later.size() && r < first.size(); ++r) {
    const Run& a = later[r];
    const Run& b = first[r];
    if (a.failure.empty() && b.failure.empty() && a.figures[figure] && b.figures[figure] && *b.figures[figure] > 0) {
      ratios.push_back(*a.figures[figure] / *b.figures[figure]);
    }
  }
  return ratios;
}

// One line per figure: every command's median (min-max), then every later command's
// per-round ratio to the first, median (min-max).
void PrintSummary(const std::vector<Command>& commands, const std::vector<std::vector<Run>>& runs) {
  for (int f = 0; f < kFigureCount; ++f) {
    if (!SpreadOf(Values(runs[0], f))) continue;
    const bool memory = f == kPeakWorkingSet || f == kPrivateBytes;
    std::printf("%-8s %-3s", kFigureNames[f], memory ? "KiB" : "ms");
    for (std::size_t c = 0; c < commands.size(); ++c) {
      if (const auto spread = SpreadOf(Values(runs[c], f))) {
        std::printf("  %s %.*f (%.*f-%.*f)", commands[c].label.c_str(), memory ? 0 : 1, spread->median, memory ? 0 : 1,
                    spread->min, memory ? 0 : 1, spread->max);
      }
    }
    for (std::size_t c = 1; c < commands.size(); ++c) {
      if (const auto spread = SpreadOf(RoundRatios(runs[c], runs[0], f))) {
        std::printf("  %s/%s %.2f (%.2f-%.2f)", commands[c].label.c_str(), commands[0].label.c_str(), spread->median,
                    spread->min, spread->max);
      }
    }
    std::printf("\n");
  }
}

[[noreturn]] void Usage() {
  std::fputs(
      "usage: window_probe [-r ROUNDS] [-w WARMUPS] [--keys ASCII] [--clipboard TEXT] [--settle MS] [-v] "
      "LABEL COMMAND "
      "[LABEL COMMAND]...\n",
      stderr);
  std::exit(2);
}

Options ParseArguments(int argc, char** argv, std::vector<Command>& commands) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage();
      return argv[++i];
    };
    if (argument == "-r") {
      options.rounds = std::atoi(value().c_str());
    } else if (argument == "-w") {
      options.warmups = std::atoi(value().c_str());
    } else if (argument == "--keys") {
      options.keys = value();
    } else if (argument == "--clipboard") {
      options.clipboard = value();
    } else if (argument == "--settle") {
      options.settleMs = static_cast<DWORD>(std::atol(value().c_str()));
    } else if (argument == "-v") {
      options.verbose = true;
    } else {
      commands.push_back(Command{argument, value()});
    }
  }
  if (commands.empty() || options.rounds < 1 || options.warmups < 0 || options.keys.size() > 3) Usage();
  return options;
}

}  // namespace
}  // namespace tavrin::bench

int main(int argc, char** argv) {
  using namespace tavrin::bench;
  std::vector<Command> commands;
  const Options options = ParseArguments(argc, argv, commands);
  // Under Wine the first use of the desktop starts its process; on Windows it is
  // always there, so it is brought up before anything is timed.
  const double desktopStart = NowMs();
  GetDesktopWindow();
  std::printf("# desktop ready in %.1f ms (not counted)\n", NowMs() - desktopStart);
  // The text comes in the code page, as the command line did.
  std::wstring clipboard(options.clipboard.size(), L'\0');
  clipboard.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, options.clipboard.data(),
                                                                static_cast<int>(options.clipboard.size()),
                                                                clipboard.data(), static_cast<int>(clipboard.size()))));
  if (!clipboard.empty() && !PutOnClipboard(clipboard)) {
    std::fputs("window_probe: the clipboard took no text\n", stderr);
    return 1;
  }

  std::vector<std::vector<Run>> runs(commands.size());
  bool allCompleted = true;
  for (int round = -options.warmups; round < options.rounds; ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      Run run = MeasureOnce(options, commands[c]);
      if (!run.failure.empty()) allCompleted = false;
      if (options.verbose || !run.failure.empty()) PrintRun(round, commands[c], run);
      if (round >= 0) runs[c].push_back(std::move(run));
    }
  }
  PrintSummary(commands, runs);
  return allCompleted ? 0 : 1;
}
