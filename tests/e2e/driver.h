#pragma once
// Drives the whole program from outside, as a user would: a throw-away program
// folder, the started processes, their windows read across the process boundary,
// real key presses and the message boxes the program shows.
#include <windows.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../support/temp_folder_win32.h"

namespace tavrin::e2e {

// Every wait for another process ends after this long: 5 s, or the milliseconds in the
// environment variable TAVRIN_E2E_DEADLINE_MS, which a slow run sets (the i686 build
// through user-mode emulation, where every process start takes seconds).
extern const DWORD kDeadlineMs;

// The built programs, as Windows paths.
std::string TavrinExe();
std::string StandInEditorExe();
std::string LaunchRecorderExe();
// A test copy of Tavrin.exe whose list file is removed right after its presence test.
std::string TavrinListVanishesExe();

// Bytes of the ANSI code page shown as UTF-8, for comparing with texts of the program.
std::string Utf8(std::string_view ansi);
// UTF-8 as UTF-16, for comparing with what a window shows.
std::wstring WideFromUtf8(std::string_view utf8);

// A unique folder under the temporary folder, removed with everything in it at the
// end. The program file is copied into it, or into a chain of subfolders of it
// (`subFolders`, ANSI, separated by "\"), under the name `programName`.
class ProgramFolder {
 public:
  explicit ProgramFolder(std::string_view subFolders = "", std::string_view programName = "Tavrin.exe");
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // The folder that holds the program, ending in "\".
  const std::string& Dir() const { return dir_; }
  std::string Path(std::string_view name) const { return dir_ + std::string(name); }
  std::string ProgramPath() const { return Path(programName_); }

  void Write(std::string_view name, std::string_view bytes) const;
  // The file's bytes, or nothing when there is no such file.
  std::optional<std::string> Read(std::string_view name) const;
  void Remove(std::string_view name) const;
  void MakeFolder(std::string_view name) const;
  // Copies a file from elsewhere in; gives its path here.
  std::string CopyIn(const std::string& source, std::string_view name) const;

 private:
  testing::TempFolder root_;
  std::string dir_;
  std::string programName_;
};

// A file the test holds open (for reading unless `access` says otherwise), sharing
// only what `share` allows, so that the program's own opens fail where they need the rest.
class HeldFile {
 public:
  HeldFile(const std::string& path, DWORD share, DWORD access = GENERIC_READ);
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// A started process, killed at the end if it is still running.
class Process {
 public:
  // Starts `program` (quoted on the command line) with `arguments` after one blank;
  // `showCommand` goes to the program as its requested show state.
  Process(const std::string& program, std::string_view arguments, std::optional<WORD> showCommand = {});
  // The same with any characters (the other form takes code-page text).
  Process(const std::wstring& program, std::wstring_view arguments, std::optional<WORD> showCommand = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return handle_ != nullptr; }
  DWORD Id() const { return id_; }
  bool Running() const;
  // The exit code once the process has ended, or nothing at the deadline.
  std::optional<DWORD> WaitForExit(DWORD deadlineMs = kDeadlineMs) const;

 private:
  HANDLE handle_ = nullptr;
  DWORD id_ = 0;
};

// A window's text, asked of the window itself by WM_GETTEXT: GetWindowTextW does not
// ask a window of another process, and an edit field keeps its text to itself.
std::wstring SentWindowText(HWND window);

// A top-level window of the process with that class, or null at the deadline.
HWND WaitForTopLevel(DWORD processId, const wchar_t* className, bool mustBeVisible, DWORD deadlineMs = kDeadlineMs);

// Polls `read` until it gives `expected` or the deadline passes; gives the last value read.
template <class Read, class Value>
Value Eventually(Read read, const Value& expected, DWORD deadlineMs = kDeadlineMs) {
  const ULONGLONG end = GetTickCount64() + deadlineMs;
  for (;;) {
    Value value = read();
    if (value == expected || GetTickCount64() >= end) return value;
    Sleep(10);
  }
}

// Makes `window` the foreground window with the keyboard focus inside it; true when
// it got there before the deadline.
bool BringToFront(HWND window);

enum Modifiers : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// Brings `window` to the foreground, then presses and releases the key with the
// modifiers held, as real keyboard input.
void PressKey(HWND window, WORD virtualKey, unsigned modifiers = kNoModifier);
// As PressKey, but the key goes down `downs` times before it is released once.
void HoldKey(HWND window, WORD virtualKey, int downs);
// Types ASCII text key by key.
void TypeText(HWND window, std::string_view ascii);
// Types ASCII text and then presses the keys, all in one burst of input, as a fast
// typist's keys arrive before the program has handled the first.
void TypeThenPress(HWND window, std::string_view ascii, std::initializer_list<WORD> keys);
// Types any text as an input method hands it over: one UTF-16 unit per key event.
void TypeUnicode(HWND window, std::wstring_view text);

// The text of the picker's field and its selection, in characters.
struct FieldState {
  std::string text;  // ANSI bytes
  std::size_t selStart = 0;
  std::size_t selEnd = 0;
  bool operator==(const FieldState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FieldState& field);

// The same in UTF-16, for a list in Unicode; positions in characters (a surrogate
// pair is one).
struct WideFieldState {
  std::wstring text;
  std::size_t selStart = 0;
  std::size_t selEnd = 0;
  bool operator==(const WideFieldState&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WideFieldState& field);

// The picker window of a running Tavrin, read from outside.
class Picker {
 public:
  // The process's visible picker window, or an invalid picker at the deadline.
  explicit Picker(DWORD processId, DWORD deadlineMs = kDeadlineMs);

  bool Found() const { return window_ != nullptr; }
  HWND Window() const { return window_; }
  HWND FieldWindow() const { return field_; }
  std::string Caption() const;  // UTF-8
  RECT OuterRect() const;
  SIZE ClientSize() const;
  bool Visible() const;
  std::vector<std::string> Entries() const;  // ANSI bytes
  int EntryCount() const;
  std::string Entry(int index) const;  // ANSI bytes
  std::wstring WideEntry(int index) const;
  std::vector<std::wstring> WideEntries() const;
  // The list's current entry (-1 for none) and the first entry it shows.
  int CurrentEntry() const;
  int TopEntry() const;
  FieldState Field() const;
  WideFieldState WideField() const;
  bool Dropped() const;

  bool Activate() const { return BringToFront(window_); }
  void Press(WORD virtualKey, unsigned modifiers = kNoModifier) const { PressKey(window_, virtualKey, modifiers); }
  void Type(std::string_view ascii) const { TypeText(window_, ascii); }
  void TypeUnicode(std::wstring_view text) const { e2e::TypeUnicode(window_, text); }
  void TypeThenPress(std::string_view ascii, std::initializer_list<WORD> keys) const {
    e2e::TypeThenPress(window_, ascii, keys);
  }
  // Gives the program time to handle the input already sent: for checks that
  // something did not happen.
  void Settle() const;

 private:
  HWND window_ = nullptr;
  HWND combo_ = nullptr;
  HWND field_ = nullptr;
};

// A message box (#32770) of the process, as it reads.
struct MessageBoxView {
  HWND box = nullptr;
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  bool hasIcon = false;
};
// The process's message box, or nothing at the deadline.
std::optional<MessageBoxView> WaitForMessageBox(DWORD processId, DWORD deadlineMs = kDeadlineMs);
// Presses the box's OK button; true when the box has gone.
bool PressOk(HWND box);

// A plain top-level window of the test program itself, for taking the activation
// away from the program under test. Keep it until the program has reacted: when it
// goes, the activation returns at once, and the system drops a deactivation that the
// program had not handled yet.
class ForeignWindow {
 public:
  ForeignWindow();
  ~ForeignWindow();
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;
  // Shows it and brings it to the foreground; true when it got there.
  bool Activate() const;

 private:
  HWND window_ = nullptr;
};

}  // namespace tavrin::e2e
