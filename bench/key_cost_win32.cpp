// What the keys that do not type a character cost once a long list is in the
// drop-down: Delete, Shift+Insert, F4 (the list opens), Enter on a name that is not in
// the list, and Enter on the last name. Measured from outside, round by round, for
// every picker given (for instance two builds of it), each started on the same list.
//
//   key_cost [-r ROUNDS] ENTRIES LAST_NAME LABEL COMMAND [LABEL COMMAND...]
//
// ENTRIES: how many names the list holds (the keys start once the drop-down holds them
// all); LAST_NAME: the list's last name, which Shift+Insert pastes and Enter takes.
// Each key is timed from SendInput to what it shows:
//   delete      "qq" with the caret at its start becomes "q";
//   paste       the field holds LAST_NAME;
//   f4          the combo box reports its list open;
//   enter_miss  Enter on a name in no line, then "x": the field shows the "x" (a key
//               the picker handles after Enter), less key_x, that same key alone;
//   enter_last  Enter on LAST_NAME: the picker's window is gone (the insertion, the
//               close and the settings write), against esc_close, the same close by Esc.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "key_sender_win32.h"

namespace {

using tavrin::bench::kNoModifier;
using tavrin::bench::kShift;
using tavrin::bench::Press;

constexpr DWORD kDeadlineMs = 120000;  // for the list to fill
constexpr DWORD kKeyDeadlineMs = 20000;
enum Figure { kDelete, kPaste, kF4, kKeyX, kEnterMiss, kEnterLast, kEscClose, kFigureCount };
const char* const kNames[kFigureCount] = {"delete", "paste", "f4", "key_x", "enter_miss", "enter_last", "esc_close"};

double NowMs() {
  LARGE_INTEGER frequency{}, now{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::wstring TextOf(HWND control) {
  wchar_t text[512];
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                           kDeadlineMs, &length)) {
    return L"<no answer>";
  }
  return std::wstring(text, length);
}

// Polls until `done` holds; the time since `start`, or nothing at the deadline.
template <class Done>
std::optional<double> Until(double start, Done done) {
  while (!done()) {
    if (NowMs() - start > kKeyDeadlineMs) return std::nullopt;
  }
  return NowMs() - start;
}

std::optional<double> KeyUntilText(HWND field, WORD key, unsigned modifiers, const std::wstring& expected) {
  const double start = NowMs();
  Press(key, modifiers);
  const std::optional<double> took = Until(start, [&] { return TextOf(field) == expected; });
  if (!took)
    std::fprintf(stderr, "key %u: the field shows \"%ls\", not \"%ls\"\n", key, TextOf(field).c_str(),
                 expected.c_str());
  return took;
}

struct Picker {
  PROCESS_INFORMATION process{};
  HWND window = nullptr, combo = nullptr, field = nullptr;
};

struct Found {
  DWORD processId;
  HWND window;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<Found*>(lParam);
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (id != found->processId || !IsWindowVisible(window) || std::wstring(className) != L"TTavrin") return TRUE;
  found->window = window;
  return FALSE;
}

std::optional<Picker> Start(const std::string& command, LRESULT entries) {
  Picker picker;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  std::string line = command;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &picker.process)) {
    return std::nullopt;
  }
  const double start = NowMs();
  Found found{picker.process.dwProcessId, nullptr};
  while (!found.window && NowMs() - start < kDeadlineMs) EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&found));
  picker.window = found.window;
  picker.combo = FindWindowExW(picker.window, nullptr, L"ComboBox", nullptr);
  picker.field = FindWindowExW(picker.combo, nullptr, L"Edit", nullptr);
  if (!picker.field) return std::nullopt;
  while (SendMessageW(picker.combo, CB_GETCOUNT, 0, 0) < entries) {
    if (NowMs() - start > kDeadlineMs) return std::nullopt;
    Sleep(20);
  }
  // Keys go to the foreground window's focus: the picker's field, once it is active.
  const DWORD thread = GetWindowThreadProcessId(picker.window, nullptr);
  const bool active = Until(NowMs(), [&] {
                        if (GetForegroundWindow() != picker.window) SetForegroundWindow(picker.window);
                        GUITHREADINFO info{};
                        info.cbSize = sizeof(info);
                        return GetGUIThreadInfo(thread, &info) && info.hwndFocus == picker.field;
                      }).has_value();
  if (!active) {
    TerminateProcess(picker.process.hProcess, 1);
    return std::nullopt;
  }
  return picker;
}

using Figures = std::optional<double>[kFigureCount];

// The keys on one picker, ending with Enter on the last name.
void MeasureKeys(const Picker& picker, const std::wstring& last, Figures& figures) {
  // "q" is no name's start: the list's own search would look at every entry.
  KeyUntilText(picker.field, 'Q', kNoModifier, L"q");
  KeyUntilText(picker.field, 'Q', kNoModifier, L"qq");
  Press(VK_HOME);
  figures[kDelete] = KeyUntilText(picker.field, VK_DELETE, kNoModifier, L"q");
  Press(VK_END);
  KeyUntilText(picker.field, VK_BACK, kNoModifier, L"");
  figures[kPaste] = KeyUntilText(picker.field, VK_INSERT, kShift, last);
  double start = NowMs();
  Press(VK_F4);
  figures[kF4] = Until(start, [&] { return SendMessageW(picker.combo, CB_GETDROPPEDSTATE, 0, 0) != 0; });
  Press(VK_F4);
  Until(NowMs(), [&] { return SendMessageW(picker.combo, CB_GETDROPPEDSTATE, 0, 0) == 0; });
  Press(VK_END);  // the opening list selected the whole name
  KeyUntilText(picker.field, 'Q', kNoModifier, last + L"q");
  start = NowMs();
  Press(VK_RETURN);
  figures[kEnterMiss] = KeyUntilText(picker.field, 'X', kNoModifier, last + L"qx");
  figures[kKeyX] = KeyUntilText(picker.field, 'X', kNoModifier, last + L"qxx");
  if (figures[kKeyX] && figures[kEnterMiss]) figures[kEnterMiss] = *figures[kEnterMiss] - *figures[kKeyX];
  for (int i = 0; i < 3; ++i)
    KeyUntilText(picker.field, VK_BACK, kNoModifier, last + std::wstring(L"qxx").substr(0, 2 - i));
  start = NowMs();
  Press(VK_RETURN);
  figures[kEnterLast] = Until(start, [&] { return !IsWindow(picker.window); });
}

void Close(const Picker& picker, std::optional<double>* escClose) {
  if (escClose && IsWindow(picker.window)) {
    const double start = NowMs();
    Press(VK_ESCAPE);
    *escClose = Until(start, [&] { return !IsWindow(picker.window); });
  }
  if (WaitForSingleObject(picker.process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) {
    TerminateProcess(picker.process.hProcess, 1);
  }
  CloseHandle(picker.process.hThread);
  CloseHandle(picker.process.hProcess);
}

void PrintSpread(const char* label, std::vector<double> values) {
  if (values.empty()) return;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  std::printf("  %s %.1f (%.1f-%.1f)", label, median, values.front(), values.back());
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  int arg = 1;
  if (argc > 2 && std::string(argv[1]) == "-r") {
    rounds = std::atoi(argv[2]);
    arg = 3;
  }
  if (argc - arg < 4 || (argc - arg) % 2 != 0) {
    std::fputs("usage: key_cost [-r ROUNDS] ENTRIES LAST_NAME LABEL COMMAND [LABEL COMMAND...]\n", stderr);
    return 2;
  }
  const LRESULT entries = std::atol(argv[arg]);
  const std::string lastName = argv[arg + 1];
  const std::wstring last(lastName.begin(), lastName.end());
  tavrin::bench::PutOnClipboard(last);
  std::vector<std::pair<std::string, std::string>> commands;
  for (int i = arg + 2; i + 1 < argc; i += 2) commands.emplace_back(argv[i], argv[i + 1]);

  std::vector<std::vector<std::vector<double>>> values(commands.size(), std::vector<std::vector<double>>(kFigureCount));
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      Figures figures;
      std::optional<Picker> picker = Start(commands[c].second, entries);
      if (picker) {
        MeasureKeys(*picker, last, figures);
        Close(*picker, nullptr);
      }
      if ((picker = Start(commands[c].second, entries))) Close(*picker, &figures[kEscClose]);
      std::printf("# round %d [%s]", round, commands[c].first.c_str());
      for (int f = 0; f < kFigureCount; ++f) {
        if (figures[f]) {
          std::printf(" %s=%.1f", kNames[f], *figures[f]);
          values[c][f].push_back(*figures[f]);
        }
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  for (int f = 0; f < kFigureCount; ++f) {
    std::printf("%-10s ms", kNames[f]);
    for (std::size_t c = 0; c < commands.size(); ++c) PrintSpread(commands[c].first.c_str(), values[c][f]);
    std::printf("\n");
  }
  return 0;
}
