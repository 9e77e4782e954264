// What finding by words costs on a long list, measured from outside, round by round,
// against the reference window (the same combo box and names, nothing of Tavrin's own),
// whose combo box looks at every entry for each key. Figures only.
//
//   find_cost [-r ROUNDS] [--poll MS] [--word LABEL:TEXT:FOUND]... [--back TEXT:FOUND]
//             [--paste CHARACTERS:LETTERS] [--burst LABEL:WORD]... [--editor PROGRAM]
//             [--close NAME] ENTRIES REF_LABEL REF_COMMAND LABEL COMMAND [LABEL COMMAND...]
//
// ENTRIES: how many lines the list holds (the keys start once the drop-down holds them
// all). The first command is the reference, whose keys alone are timed; every later one
// is a picker with a found list. Each --word is typed one key at a time, every key as
// soon as the field shows the one before, its first character beginning no name, so
// that every key starts a new search (TEXT: lower-case ASCII letters; FOUND: the lines
// that hold it). For each word:
//   LABEL.keyN   SendInput of the Nth key to the field showing it;
//   LABEL.first  the last key to the first screenful of found entries: the found list
//                visible with min(8, FOUND) rows whose item data is a line (>= 0);
//   LABEL.end    the last key to the end of the search: the last row no longer the
//                "searching" row (item data -2), or the list hidden when FOUND is 0.
// --back pastes TEXT (Shift+Insert; TEXT less its last character must begin a name) and
// times Backspace to the field showing the shorter text and the found list hidden:
//   back.done    once the pasted text's search has ended;
//   back.busy    as soon as the field shows the paste, while its search runs.
// peak_ws: the process's peak working set after all that, in KiB.
// --paste puts CHARACTERS characters of one-letter words ("a a a ...") on the clipboard
// (LETTERS: lower-case ASCII letters):
//   paste.plain    the first of LETTERS typed into the empty field, to the field showing it;
//   paste.paste    Ctrl+V into the empty field, to the field showing the whole text;
//   paste.null     then, while the paste's search runs, WM_NULL sent to the window
//                  (SendMessageTimeout) to its answer: the median of 5 sent 10 ms after
//                  the one before, and paste.null_max the longest of them;
//   paste.letterN  the Nth of LETTERS typed after the paste, to the field showing it.
// --burst (pickers only, each on a picker of its own started beside the stand-in editor
// --editor, default stand_in_editor.exe, recording into burst_record.txt): WORD, Down
// and Enter in one SendInput as soon as the list is in, WORD beginning no name;
//   burst.LABEL    the burst to the editor's first insertion, or nothing when none came
//                  within 10 s (the rounds without one are counted after the figures).
// --close NAME (each round on a window of its own): the reference, WM_CLOSE to its
// process's end; a picker, started beside the stand-in editor, NAME typed and shown in
// the field, then Enter:
//   close.insert   Enter to the editor's record of the insertion (pickers only);
//   close          the reference: WM_CLOSE to its end; a picker: from that record to
//                  its end (the settings and the memory of use written on the way).
//
// The found list is watched without a message wherever its window tells enough (shown
// or hidden, and its rows from its client height): a message waiting ends the search's
// running slice, and with it comes a redraw of the list. Item data is read at most once
// every --poll ms (default 5), and the time of the answer counts. The end of a search
// that found a screenful or more is read once the picker's thread has used no CPU for
// 50 ms, and dated when the thread was last seen busy: the system counts CPU time in
// ticks (10 ms under Wine, about 16 on Windows), so that figure may be up to a tick early.
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "key_sender_win32.h"

namespace {

using tavrin::bench::KeyBurst;
using tavrin::bench::kNoModifier;
using tavrin::bench::kShift;
using tavrin::bench::Press;
using tavrin::bench::PutOnClipboard;

constexpr DWORD kStartDeadlineMs = 180000;  // for the list to fill
constexpr double kKeyDeadlineMs = 20000;
constexpr double kSearchDeadlineMs = 60000;
constexpr int kScreenRows = 8;  // the found list shows this many rows
// A searching thread under load was seen to go up to 30 ms without a new CPU tick.
constexpr double kQuietMs = 50;
constexpr LRESULT kSearchingRow = -2;  // the found list's last row while it searches
constexpr LRESULT kMoreRow = -3;       // its last row when it found more than it holds

double NowMs() {
  LARGE_INTEGER frequency{}, now{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::optional<LRESULT> Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kStartDeadlineMs, &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

std::wstring TextOf(HWND control) {
  wchar_t text[512];
  const std::optional<LRESULT> length = Ask(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return length ? std::wstring(text, static_cast<std::size_t>(*length)) : L"<no answer>";
}

// Polls until `done` holds; the time since `start`, or nothing after `deadlineMs`.
template <class Done>
std::optional<double> Until(double start, Done done, double deadlineMs = kKeyDeadlineMs) {
  while (!done()) {
    if (NowMs() - start > deadlineMs) return std::nullopt;
  }
  return NowMs() - start;
}

struct Picker {
  PROCESS_INFORMATION process{};
  HWND window = nullptr, combo = nullptr, field = nullptr;
  bool hasFoundList = false;
  HWND found = nullptr;  // the found list, once the first search made it
  int rowHeight = 1;
};

struct Search {
  DWORD processId;
  HWND owner;  // for the found list; nullptr: the program's window
  HWND found;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  if (id != search->processId) return TRUE;
  if (search->owner) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"ListBox" || GetWindow(window, GW_OWNER) != search->owner) return TRUE;
  } else if (!IsWindowVisible(window) || !FindWindowExW(window, nullptr, L"ComboBox", nullptr)) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND FoundListOf(Picker& picker) {
  if (!picker.found) {
    Search search{picker.process.dwProcessId, picker.window, nullptr};
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
    picker.found = search.found;
  }
  return picker.found;
}

bool FoundShowing(Picker& picker) {
  const HWND found = FoundListOf(picker);
  return found && IsWindowVisible(found);
}

// The rows the found list shows, from its height (at most kScreenRows); 0 when hidden.
int ShownRows(Picker& picker) {
  if (!FoundShowing(picker)) return 0;
  RECT client{};
  GetClientRect(picker.found, &client);
  return (client.bottom + picker.rowHeight / 2) / picker.rowHeight;
}

std::optional<Picker> Start(const std::string& command, bool hasFoundList, LRESULT entries) {
  Picker picker;
  picker.hasFoundList = hasFoundList;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  std::string line = command;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &picker.process)) {
    return std::nullopt;
  }
  const double start = NowMs();
  Search search{picker.process.dwProcessId, nullptr, nullptr};
  while (!search.found && NowMs() - start < kStartDeadlineMs) {
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(5);
  }
  picker.window = search.found;
  picker.combo = FindWindowExW(picker.window, nullptr, L"ComboBox", nullptr);
  picker.field = FindWindowExW(picker.combo, nullptr, L"Edit", nullptr);
  const auto give_up = [&picker] {
    TerminateProcess(picker.process.hProcess, 1);
    CloseHandle(picker.process.hThread);
    CloseHandle(picker.process.hProcess);
    return std::nullopt;
  };
  if (!picker.field) return give_up();
  while (Ask(picker.combo, CB_GETCOUNT).value_or(0) < entries) {
    if (NowMs() - start > kStartDeadlineMs) return give_up();
    Sleep(20);
  }
  picker.rowHeight = static_cast<int>(std::max<LRESULT>(Ask(picker.combo, CB_GETITEMHEIGHT).value_or(1), 1));
  // Keys go to the foreground window's focus: the field, once the window is active.
  const DWORD thread = GetWindowThreadProcessId(picker.window, nullptr);
  const bool active = Until(NowMs(), [&] {
                        if (GetForegroundWindow() != picker.window) SetForegroundWindow(picker.window);
                        GUITHREADINFO info{};
                        info.cbSize = sizeof(info);
                        return GetGUIThreadInfo(thread, &info) && info.hwndFocus == picker.field;
                      }).has_value();
  if (!active) return give_up();
  return picker;
}

void Close(const Picker& picker) {
  PostMessageW(picker.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(picker.process.hProcess, kStartDeadlineMs) != WAIT_OBJECT_0) {
    TerminateProcess(picker.process.hProcess, 1);
  }
  CloseHandle(picker.process.hThread);
  CloseHandle(picker.process.hProcess);
}

using Figures = std::vector<std::pair<std::string, double>>;

struct Word {
  std::string label;
  std::wstring text;
  int found = 0;
};

// One key, timed from SendInput until the field shows `expected` and, for a picker,
// `hidden` asks it, its found list is hidden.
std::optional<double> KeyUntil(Picker& picker, WORD key, unsigned modifiers, const std::wstring& expected,
                               bool hidden) {
  const double start = NowMs();
  Press(key, modifiers);
  const std::optional<double> took = Until(start, [&] {
    return TextOf(picker.field) == expected && !(hidden && picker.hasFoundList && FoundShowing(picker));
  });
  if (!took) {
    std::fprintf(stderr, "key %u: the field shows \"%ls\", not \"%ls\"%s\n", key, TextOf(picker.field).c_str(),
                 expected.c_str(), hidden && FoundShowing(picker) ? ", the found list still open" : "");
  }
  return took;
}

// Empties the field from its end, a Backspace at a time; a picker's found list hides.
bool ClearField(Picker& picker) {
  Press(VK_END);
  for (std::wstring text = TextOf(picker.field); !text.empty(); text.pop_back()) {
    if (!KeyUntil(picker, VK_BACK, kNoModifier, text.substr(0, text.size() - 1), text.size() == 1)) return false;
  }
  return true;
}

// Sends the found list a message at most once every `everyMs`.
class MessageGate {
 public:
  explicit MessageGate(double everyMs) : everyMs_(everyMs) {}
  bool Open() {
    const double now = NowMs();
    if (now - last_ < everyMs_) return false;
    last_ = now;
    return true;
  }

 private:
  double everyMs_;
  double last_ = -1e300;
};

struct Watched {
  std::optional<double> first, end;
  long long entries = -1;  // rows that are entries once the search ended
  bool more = false;       // the last row says that more were found than held
};

// The CPU time that a thread has used, in the ticks the system counts it in.
class CpuTime {
 public:
  explicit CpuTime(DWORD threadId) : thread_(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId)) {}
  ~CpuTime() {
    if (thread_) CloseHandle(thread_);
  }
  CpuTime(const CpuTime&) = delete;
  CpuTime& operator=(const CpuTime&) = delete;
  // True when it has grown since the last call.
  bool Grew() {
    FILETIME creation, exit, kernel, user;
    if (!thread_ || !GetThreadTimes(thread_, &creation, &exit, &kernel, &user)) return false;
    const auto ticks = [](const FILETIME& time) {
      return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    const ULONGLONG used = ticks(kernel) + ticks(user);
    const bool grew = used != used_;
    used_ = used;
    return grew;
  }

 private:
  HANDLE thread_;
  ULONGLONG used_ = 0;
};

// Follows the search that the key at `start` began (the field already shows its text)
// to its first screenful and its end. A figure read through a message is the time of
// its answer, which comes once the picker's slice ends.
Watched WatchSearch(Picker& picker, int found, double start, double pollMs) {
  Watched watched;
  MessageGate gate(pollMs);
  CpuTime cpu(GetWindowThreadProcessId(picker.window, nullptr));
  cpu.Grew();
  double busy = start;  // when the picker's thread was last seen using the CPU
  const int screenful = std::min(kScreenRows, found);
  bool seen = false;
  while (!watched.end && NowMs() - start < kSearchDeadlineMs) {
    const double now = NowMs();
    if (cpu.Grew()) busy = now;
    const int rows = ShownRows(picker);
    seen = seen || rows > 0;
    if (seen && rows == 0) {  // a search that found nothing hides the list
      watched.end = now - start;
      watched.entries = 0;
      break;
    }
    if (!watched.first && screenful > 0 && rows >= screenful && gate.Open() &&
        Ask(picker.found, LB_GETITEMDATA, screenful - 1).value_or(LB_ERR) >= 0) {
      watched.first = NowMs() - start;
    }
    // A search that finds entries ends with its last row an entry (or the "more" row).
    // With fewer entries than a screen the rows show when that can be. With more, the
    // rows say nothing, and reading the last one every few milliseconds would cut the
    // search's slices short: it is read once the thread has used no CPU for a while,
    // and the end is when the thread was last busy.
    const bool couldEnd = found >= kScreenRows ? watched.first && now - busy >= kQuietMs : found > 0 && rows == found;
    if (couldEnd && gate.Open()) {
      // A slice may run between two messages and add entries before the searching row:
      // the rows count once more, and are read again later when they changed.
      const LRESULT count = Ask(picker.found, LB_GETCOUNT).value_or(0);
      const LRESULT last = count > 0 ? Ask(picker.found, LB_GETITEMDATA, count - 1).value_or(LB_ERR) : LB_ERR;
      if (last != LB_ERR && last != kSearchingRow && Ask(picker.found, LB_GETCOUNT).value_or(0) == count) {
        watched.end = found >= kScreenRows ? std::max(busy - start, *watched.first) : NowMs() - start;
        watched.more = last == kMoreRow;
        watched.entries = watched.more ? count - 1 : count;
        if (!watched.first && screenful > 0 && watched.entries >= screenful) watched.first = watched.end;
      }
    }
    Sleep(1);
  }
  return watched;
}

void MeasureWord(Picker& picker, const Word& word, double pollMs, Figures& figures) {
  if (!ClearField(picker)) return;
  double lastKey = 0;
  for (std::size_t i = 0; i < word.text.size(); ++i) {
    lastKey = NowMs();
    const std::optional<double> took =
        KeyUntil(picker, static_cast<WORD>(towupper(word.text[i])), kNoModifier, word.text.substr(0, i + 1), false);
    if (!took) return;
    figures.emplace_back(word.label + ".key" + std::to_string(i + 1), *took);
  }
  if (!picker.hasFoundList) return;
  const Watched watched = WatchSearch(picker, word.found, lastKey, pollMs);
  if (watched.first) figures.emplace_back(word.label + ".first", *watched.first);
  if (watched.end) figures.emplace_back(word.label + ".end", *watched.end);
  const long long held = std::min(word.found, 5000);
  if (!watched.end) {
    std::fprintf(stderr, "%s: the search did not end within %.0f s\n", word.label.c_str(), kSearchDeadlineMs / 1000);
  } else if (watched.entries != held || watched.more != (word.found > held)) {
    std::fprintf(stderr, "%s: %lld entries found%s, %d expected\n", word.label.c_str(), watched.entries,
                 watched.more ? " and more" : "", word.found);
  }
}

// Backspace from the pasted text to a name's start, after its search ended (done) or
// while it runs.
void MeasureBack(Picker& picker, const Word& back, bool done, double pollMs, Figures& figures) {
  if (!PutOnClipboard(back.text)) {
    std::fputs("back: the clipboard took no text\n", stderr);
    return;
  }
  if (!ClearField(picker)) return;
  const double start = NowMs();
  if (!KeyUntil(picker, VK_INSERT, kShift, back.text, false)) return;
  if (done && picker.hasFoundList && !WatchSearch(picker, back.found, start, pollMs).end) return;
  const std::optional<double> took =
      KeyUntil(picker, VK_BACK, kNoModifier, back.text.substr(0, back.text.size() - 1), true);
  if (took) figures.emplace_back(done ? "back.done" : "back.busy", *took);
}

struct Spread {
  double median, min, max;
};

std::optional<Spread> SpreadOf(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return Spread{n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.front(), values.back()};
}

// The control's whole text, however long: its length is asked first.
std::optional<std::wstring> WholeTextOf(HWND control) {
  const std::optional<LRESULT> length = Ask(control, WM_GETTEXTLENGTH);
  if (!length) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(*length) + 1, L'\0');
  const std::optional<LRESULT> copied = Ask(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  if (!copied) return std::nullopt;
  text.resize(static_cast<std::size_t>(*copied));
  return text;
}

// Sends the keys and times them until the field shows `expected`, a text of any
// length: its length is read each time, the text only once the length is right.
std::optional<double> KeysUntilLongText(Picker& picker, KeyBurst keys, const std::wstring& expected,
                                        const char* label) {
  const double start = NowMs();
  keys.Send();
  const auto expectedLength = static_cast<LRESULT>(expected.size());
  const std::optional<double> took = Until(start, [&] {
    return Ask(picker.field, WM_GETTEXTLENGTH) == expectedLength && WholeTextOf(picker.field) == expected;
  });
  if (!took) {
    std::fprintf(stderr, "%s: the field holds %lld characters, not the %lld expected\n", label,
                 static_cast<long long>(Ask(picker.field, WM_GETTEXTLENGTH).value_or(-1)),
                 static_cast<long long>(expectedLength));
  }
  return took;
}

// A long paste of one-letter words ("a a a ..."), then letters typed after it.
struct Paste {
  std::size_t characters = 0;
  std::wstring letters;  // lower-case ASCII
};

constexpr int kNullSamples = 5;
constexpr DWORD kNullPauseMs = 10;

// On an empty field, the first letter alone (plain); then on an empty field again the
// paste (Ctrl+V), WM_NULL sent to the window while the paste's search runs (its
// median and longest answer), and each letter after the paste.
void MeasurePaste(Picker& picker, const Paste& paste, Figures& figures) {
  if (!ClearField(picker)) return;
  const auto key = [](wchar_t letter) { return static_cast<WORD>(towupper(letter)); };
  const std::wstring first(1, paste.letters[0]);
  if (const auto took = KeyUntil(picker, key(paste.letters[0]), kNoModifier, first, false)) {
    figures.emplace_back("paste.plain", *took);
  }
  if (!ClearField(picker)) return;
  std::wstring text;
  while (text.size() < paste.characters) text += L"a ";
  text.resize(paste.characters);
  if (!PutOnClipboard(text)) {
    std::fputs("paste: the clipboard took no text\n", stderr);
    return;
  }
  const std::optional<double> pasted = KeysUntilLongText(picker, KeyBurst().Paste(), text, "paste");
  if (!pasted) return;
  figures.emplace_back("paste.paste", *pasted);
  std::vector<double> answers;
  for (int i = 0; i < kNullSamples; ++i) {
    Sleep(kNullPauseMs);
    const double start = NowMs();
    if (!Ask(picker.window, WM_NULL)) break;
    answers.push_back(NowMs() - start);
  }
  if (const auto spread = SpreadOf(answers)) {
    figures.emplace_back("paste.null", spread->median);
    figures.emplace_back("paste.null_max", spread->max);
  }
  for (std::size_t i = 0; i < paste.letters.size(); ++i) {
    text += paste.letters[i];
    const std::string label = "paste.letter" + std::to_string(i + 1);
    const std::optional<double> took =
        KeysUntilLongText(picker, KeyBurst().Key(key(paste.letters[i])), text, label.c_str());
    if (!took) return;
    figures.emplace_back(label, *took);
  }
}

// A word that no name begins with, Down and Enter, typed in one burst: the picker
// inserts the entry that Down chose into the stand-in editor and ends.
struct Burst {
  std::string label;
  std::string word;  // lower-case ASCII
};

constexpr DWORD kBurstDeadlineMs = 10000;
constexpr char kRecordFile[] = "burst_record.txt";

BOOL CALLBACK FindEditorOf(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  if (id != search->processId || !IsWindowVisible(window) || std::wstring(className) != L"EmEditorMainFrame3") {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

// The stand-in editor, recording what it receives; its window once shown.
struct Editor {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
};

std::optional<Editor> StartEditor(const std::string& program) {
  DeleteFileA(kRecordFile);
  Editor editor;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  std::string line = "\"" + program + "\" --record " + kRecordFile;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &editor.process)) {
    return std::nullopt;
  }
  Search search{editor.process.dwProcessId, nullptr, nullptr};
  Until(NowMs(), [&] {
    EnumWindows(FindEditorOf, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(5);
    return search.found != nullptr;
  });
  editor.window = search.found;
  return editor;
}

void CloseEditor(Editor& editor) {
  if (editor.window) PostMessageW(editor.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(editor.process.hProcess, static_cast<DWORD>(kKeyDeadlineMs)) != WAIT_OBJECT_0) {
    TerminateProcess(editor.process.hProcess, 1);
  }
  CloseHandle(editor.process.hThread);
  CloseHandle(editor.process.hProcess);
}

// The bytes the editor has recorded; 0 while it has received nothing.
ULONGLONG RecordedBytes() {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(kRecordFile, GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// What a burst came to: whether a picker took it, and when the editor received the
// insertion (nothing when it received none within the deadline).
struct BurstResult {
  bool ran = false;
  std::optional<double> inserted;
};

// The burst on a picker started beside a new editor, timed until the editor has
// received the insertion.
BurstResult MeasureBurst(const std::string& command, const std::string& editorProgram, const Burst& burst,
                         LRESULT entries) {
  BurstResult result;
  std::optional<Editor> editor = StartEditor(editorProgram);
  if (!editor || !editor->window) {
    std::fprintf(stderr, "burst.%s: the stand-in editor did not show\n", burst.label.c_str());
    if (editor) CloseEditor(*editor);
    return result;
  }
  if (std::optional<Picker> picker = Start(command, true, entries)) {
    result.ran = true;
    const double start = NowMs();
    KeyBurst().Text(burst.word).Key(VK_DOWN).Key(VK_RETURN).Send();
    result.inserted = Until(
        start,
        [] {
          if (RecordedBytes() > 0) return true;
          Sleep(1);
          return false;
        },
        kBurstDeadlineMs);
    Close(*picker);
  } else {
    std::fprintf(stderr, "burst.%s: no picker with the whole list\n", burst.label.c_str());
  }
  CloseEditor(*editor);
  return result;
}

// The close of a window started for it: WM_CLOSE to the reference's end; on a picker
// beside a new editor, Enter on NAME to the editor's record of the insertion
// (close.insert), and from there to the picker's end (close).
void MeasureClose(const std::string& command, bool picker, const std::string& editorProgram, const std::string& name,
                  LRESULT entries, Figures& figures) {
  std::optional<Editor> editor;
  if (picker && (!(editor = StartEditor(editorProgram)) || !editor->window)) {
    std::fprintf(stderr, "close: the stand-in editor did not show\n");
    if (editor) CloseEditor(*editor);
    return;
  }
  if (std::optional<Picker> window = Start(command, picker, entries)) {
    const std::wstring shown(name.begin(), name.end());
    if (picker) KeyBurst().Text(name).Send();
    if (!picker || Until(NowMs(), [&] { return TextOf(window->field) == shown; })) {
      double start = NowMs();
      if (picker) {
        KeyBurst().Key(VK_RETURN).Send();
        const std::optional<double> inserted = Until(
            start, [] { return RecordedBytes() > 0; }, kBurstDeadlineMs);
        if (inserted) figures.emplace_back("close.insert", *inserted);
        start += inserted.value_or(0);
      } else {
        PostMessageW(window->window, WM_CLOSE, 0, 0);
      }
      if (WaitForSingleObject(window->process.hProcess, kStartDeadlineMs) == WAIT_OBJECT_0) {
        figures.emplace_back("close", NowMs() - start);
      }
    }
    Close(*window);
  }
  if (editor) CloseEditor(*editor);
}

// LABEL:TEXT:FOUND or, for --back, TEXT:FOUND.
std::optional<Word> ParseWord(const std::string& argument, bool labelled) {
  Word word;
  std::string rest = argument;
  if (labelled) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos) return std::nullopt;
    word.label = rest.substr(0, colon);
    rest = rest.substr(colon + 1);
  }
  const std::size_t colon = rest.find(':');
  if (colon == std::string::npos || colon < (labelled ? 1u : 2u)) return std::nullopt;
  word.text.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(colon));
  word.found = std::atoi(rest.c_str() + colon + 1);
  return word;
}

// What is measured, as the command line asks.
struct Cases {
  double pollMs = 5;
  std::vector<Word> words;
  std::optional<Word> back;
  std::optional<Paste> paste;
  std::vector<Burst> bursts;
  std::string editorProgram = "stand_in_editor.exe";
  std::optional<std::string> closeName;
  // The words, the back and the paste go to one picker started for them; every burst
  // starts a picker of its own, which Enter ends.
  bool OnOnePicker() const { return !words.empty() || back || paste; }
};

// The words, the back, the peak working set and the paste, on one picker (or the
// reference window) started for them; false when it did not come up with the whole list.
bool MeasureOnOnePicker(const std::string& command, bool hasFoundList, LRESULT entries, const Cases& cases,
                        Figures& figures) {
  std::optional<Picker> picker = Start(command, hasFoundList, entries);
  if (!picker) return false;
  for (const Word& word : cases.words) MeasureWord(*picker, word, cases.pollMs, figures);
  if (cases.back) {
    MeasureBack(*picker, *cases.back, true, cases.pollMs, figures);
    MeasureBack(*picker, *cases.back, false, cases.pollMs, figures);
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  if (GetProcessMemoryInfo(picker->process.hProcess, &memory, sizeof(memory))) {
    figures.emplace_back("peak_ws", static_cast<double>(memory.PeakWorkingSetSize) / 1024.0);
  }
  // After the memory is taken: a search for thousands of words holds a finder for each.
  if (cases.paste) MeasurePaste(*picker, *cases.paste, figures);
  Close(*picker);
  return true;
}

[[noreturn]] void Usage() {
  std::fputs(
      "usage: find_cost [-r ROUNDS] [--poll MS] [--word LABEL:TEXT:FOUND]... [--back TEXT:FOUND]\n"
      "                 [--paste CHARACTERS:LETTERS] [--burst LABEL:WORD]... [--editor PROGRAM]\n"
      "                 [--close NAME] ENTRIES REF_LABEL REF_COMMAND LABEL COMMAND [LABEL COMMAND...]\n",
      stderr);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  Cases cases;
  int arg = 1;
  for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
    const std::string option = argv[arg], value = argv[arg + 1];
    const std::size_t colon = value.find(':');
    if (option == "-r") {
      rounds = std::atoi(value.c_str());
    } else if (option == "--poll") {
      cases.pollMs = std::atof(value.c_str());
    } else if (option == "--word") {
      const std::optional<Word> word = ParseWord(value, true);
      if (!word) Usage();
      cases.words.push_back(*word);
    } else if (option == "--back") {
      if (!(cases.back = ParseWord(value, false))) Usage();
    } else if (option == "--paste") {
      if (colon == std::string::npos || colon + 1 >= value.size()) Usage();
      cases.paste = Paste{static_cast<std::size_t>(std::atol(value.c_str())), {}};
      cases.paste->letters.assign(value.begin() + static_cast<std::ptrdiff_t>(colon) + 1, value.end());
    } else if (option == "--burst") {
      if (colon == std::string::npos || colon == 0 || colon + 1 >= value.size()) Usage();
      cases.bursts.push_back(Burst{value.substr(0, colon), value.substr(colon + 1)});
    } else if (option == "--editor") {
      cases.editorProgram = value;
    } else if (option == "--close") {
      cases.closeName = value;
    } else {
      Usage();
    }
  }
  if (argc - arg < 5 || (argc - arg) % 2 != 1 || rounds < 1) Usage();
  const LRESULT entries = std::atol(argv[arg]);
  std::vector<std::pair<std::string, std::string>> commands;
  for (int i = arg + 1; i + 1 < argc; i += 2) commands.emplace_back(argv[i], argv[i + 1]);

  // Every figure's name in the order first met; its values by command, then round.
  std::vector<std::string> order;
  std::vector<std::map<std::string, std::vector<std::optional<double>>>> values(commands.size());
  // For each burst: the rounds that measured it, and those where nothing was inserted.
  std::vector<std::map<std::string, std::pair<int, int>>> burstCounts(commands.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      Figures figures;
      if (cases.OnOnePicker() && !MeasureOnOnePicker(commands[c].second, c > 0, entries, cases, figures)) {
        std::fprintf(stderr, "round %d [%s]: no window with the whole list\n", round, commands[c].first.c_str());
      }
      for (std::size_t b = 0; c > 0 && b < cases.bursts.size(); ++b) {
        const Burst& burst = cases.bursts[b];
        const BurstResult result = MeasureBurst(commands[c].second, cases.editorProgram, burst, entries);
        auto& [ran, none] = burstCounts[c][burst.label];
        ran += result.ran ? 1 : 0;
        none += result.ran && !result.inserted ? 1 : 0;
        if (result.inserted) figures.emplace_back("burst." + burst.label, *result.inserted);
      }
      if (cases.closeName)
        MeasureClose(commands[c].second, c > 0, cases.editorProgram, *cases.closeName, entries, figures);
      std::printf("# round %d [%s]", round, commands[c].first.c_str());
      auto after = order.begin();  // a figure first met goes after the one before it
      for (const auto& [name, value] : figures) {
        std::printf(" %s=%.1f", name.c_str(), value);
        auto at = std::find(order.begin(), order.end(), name);
        if (at == order.end()) at = order.insert(after, name);
        after = at + 1;
        auto& slot = values[c][name];
        slot.resize(static_cast<std::size_t>(rounds));
        slot[static_cast<std::size_t>(round)] = value;
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }

  // Each figure: every program's median (min-max), then every later program's ratio to
  // the reference in the same round, median (min-max). Keys: the worst ratio too.
  std::vector<std::pair<double, std::string>> keyRatios(commands.size());
  for (const std::string& name : order) {
    std::printf("%-14s %-3s", name.c_str(), name == "peak_ws" ? "KiB" : "ms");
    const auto all = [&](std::size_t c) {
      std::vector<double> present;
      for (const auto& value : values[c][name]) {
        if (value) present.push_back(*value);
      }
      return present;
    };
    for (std::size_t c = 0; c < commands.size(); ++c) {
      if (const auto spread = SpreadOf(all(c))) {
        const int digits = name == "peak_ws" ? 0 : 1;
        std::printf("  %s %.*f (%.*f-%.*f)", commands[c].first.c_str(), digits, spread->median, digits, spread->min,
                    digits, spread->max);
      }
    }
    for (std::size_t c = 1; c < commands.size(); ++c) {
      std::vector<double> ratios;
      const auto& mine = values[c][name];
      const auto& theirs = values[0][name];
      for (std::size_t r = 0; r < mine.size() && r < theirs.size(); ++r) {
        if (mine[r] && theirs[r] && *theirs[r] > 0) ratios.push_back(*mine[r] / *theirs[r]);
      }
      if (const auto spread = SpreadOf(ratios)) {
        std::printf("  %s/%s %.2f (%.2f-%.2f)", commands[c].first.c_str(), commands[0].first.c_str(), spread->median,
                    spread->min, spread->max);
        if (name.find(".key") != std::string::npos && spread->median > keyRatios[c].first) {
          keyRatios[c] = {spread->median, name};
        }
      }
    }
    std::printf("\n");
  }
  for (std::size_t c = 1; c < commands.size(); ++c) {
    if (!keyRatios[c].second.empty()) {
      std::printf("highest key ratio (median) %s/%s: %.2f (%s)\n", commands[c].first.c_str(), commands[0].first.c_str(),
                  keyRatios[c].first, keyRatios[c].second.c_str());
    }
    for (const auto& [label, counts] : burstCounts[c]) {
      std::printf("burst.%s [%s]: nothing inserted within %.0f s in %d of %d rounds\n", label.c_str(),
                  commands[c].first.c_str(), kBurstDeadlineMs / 1000.0, counts.second, counts.first);
    }
  }
  return 0;
}
