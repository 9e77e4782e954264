/*
 * Drives the program under test from outside, under Wine, for the end-to-end tests. A global test
 * environment puts the test thread on a private desktop, and every Process is started on that same
 * desktop. ProgramFolder lays out a folder holding a copy of the program. The key helpers call
 * BringToFront before each SendInput burst, because input goes to the foreground thread's focus.
 * Picker and the message-box helpers read another process's windows with timed sent messages. All
 * waits derive from kDeadlineMs, which is read once from the environment.
 */
#include "driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "common/text_convert_win32.h"

namespace tavrin::e2e {
namespace {

DWORD DeadlineFromEnvironment() {
  constexpr DWORD kUsualMs = 5000;
  char value[16] = {};
  // A return of 0 means the variable is unset. A return of sizeof(value) or more is the size the
  // value would need, so a value too long for the buffer is ignored.
  const DWORD size = GetEnvironmentVariableA("TAVRIN_E2E_DEADLINE_MS", value, sizeof(value));
  if (size == 0 || size >= sizeof(value)) return kUsualMs;
  // Text that is not a number parses as 0 and falls back to 5000 ms. "20000" gives 20000 ms, and
  // reads then wait 8000 ms.
  const unsigned long ms = std::strtoul(value, nullptr, 10);
  return ms > 0 ? static_cast<DWORD>(ms) : kUsualMs;
}

}  // namespace

// This is fixed once, when the test program starts, and every wait in these helpers is derived
// from it.
const DWORD kDeadlineMs = DeadlineFromEnvironment();

namespace {

// A read of another process's window waits two fifths of the deadline (2 s normally).
UINT ReadTimeoutMs() { return kDeadlineMs / 5 * 2; }

// Wine shows a named desktop as one window of the X display when the prefix gives it a
// size. On it, activation is Wine's own affair: on the bare display, without a window
// manager, late X focus events make each program take or drop the foreground by
// itself, and a program under test would see deactivations that nobody made.
constexpr wchar_t kDesktopName[] = L"TavrinE2E";
// The size is written to Wine's registry under the desktop's name before the desktop is created;
// sizeof includes the terminating NUL that a REG_SZ value carries.
constexpr wchar_t kDesktopSize[] = L"1280x800";

// SetUp runs once before any test. Switching the test thread to the desktop puts the test
// program's own windows, such as ForeignWindow, beside the processes started with lpDesktop set to
// the same name.
class PrivateDesktop : public ::testing::Environment {
 public:
  void SetUp() override {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", kDesktopName, REG_SZ, kDesktopSize,
                    sizeof(kDesktopSize));
    const HDESK desktop = CreateDesktopW(kDesktopName, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_TRUE(desktop && SetThreadDesktop(desktop)) << "no desktop of our own: error " << GetLastError();
  }
};
// Registering during static initialization makes gtest run the environment before the first test;
// gtest owns the object.
[[maybe_unused]] const auto* const kPrivateDesktop = ::testing::AddGlobalTestEnvironment(new PrivateDesktop);

// Build outputs come as Unix paths; Wine shows the Unix root as drive Z:.
std::string FromUnixPath(std::string_view unixPath) {
  std::string path = "Z:";
  // For example, "/tmp/b/x.exe" becomes "Z:\tmp\b\x.exe".
  for (const char c : unixPath) path += c == '/' ? '\\' : c;
  return path;
}

// Creates each folder of a relative ANSI path below `base`. The path is walked by
// characters: the second byte of a double-byte character may have the value of "\".
std::string MakeSubFolders(std::string base, std::string_view relative) {
  std::string level;
  auto descend = [&] {
    // An empty level comes from a doubled, leading or trailing backslash and creates nothing.
    // "a\\b" creates base\a and then base\a\b, and returns the latter.
    if (level.empty()) return;
    base += "\\" + level;
    level.clear();
    // A folder that already exists also makes CreateDirectoryA fail, and is reported as a failure.
    if (!CreateDirectoryA(base.c_str(), nullptr)) ADD_FAILURE() << "cannot create " << Utf8(base);
  };
  for (std::size_t i = 0; i < relative.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(relative[i])) && i + 1 < relative.size()) {
      level += relative.substr(i, 2);
      ++i;
    } else if (relative[i] == '\\') {
      descend();
    } else {
      level += relative[i];
    }
  }
  descend();
  return base;
}

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // The first call measures and the second fills. The empty case returns early because the
  // conversion fails on zero units.
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), count, nullptr, nullptr);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  // Class names longer than 63 characters come back cut off and then match no full name.
  GetClassNameW(window, name, 64);
  return name;
}

struct TopLevelSearch {
  DWORD processId;
  const wchar_t* className;
  bool mustBeVisible;
  HWND found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<TopLevelSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // The search keeps going (TRUE) past windows of other processes or classes; FALSE stops
  // EnumWindows at the first match in z-order.
  if (owner != search.processId || ClassOf(window) != search.className) return TRUE;
  if (search.mustBeVisible && !IsWindowVisible(window)) return TRUE;
  search.found = window;
  return FALSE;
}

BOOL CALLBACK FindIconChild(HWND child, LPARAM param) {
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) {
    DWORD_PTR icon = 0;
    SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, ReadTimeoutMs(), &icon);
    // The flag stays false when the ask times out, since `icon` is then still 0. Enumeration goes
    // on either way.
    if (icon != 0) *reinterpret_cast<bool*>(param) = true;
  }
  return TRUE;
}

bool IsExtendedKey(WORD virtualKey) {
  constexpr WORD kExtendedKeys[] = {VK_UP,  VK_DOWN,  VK_LEFT, VK_RIGHT,  VK_HOME,
                                    VK_END, VK_PRIOR, VK_NEXT, VK_INSERT, VK_DELETE};
  // These keys are sent as extended so that they arrive as the separate navigation keys rather
  // than the numeric keypad's.
  return std::find(std::begin(kExtendedKeys), std::end(kExtendedKeys), virtualKey) != std::end(kExtendedKeys);
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  // Both the virtual key and its scan code are filled in, for a receiver that reads either one.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (IsExtendedKey(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0u);
  return input;
}

constexpr struct {
  unsigned modifier;
  WORD key;
} kModifierKeys[] = {{kCtrl, VK_CONTROL}, {kAlt, VK_MENU}, {kShift, VK_SHIFT}};

void SendKeys(std::vector<INPUT> inputs) {
  // All events go in one call so the burst is not interleaved with other input. A short count is
  // reported but not retried.
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) ADD_FAILURE() << "SendInput sent " << sent << " of " << inputs.size();
}

void AppendKeyPress(std::vector<INPUT>& inputs, WORD virtualKey, unsigned modifiers) {
  for (const auto& m : kModifierKeys) {
    if (modifiers & m.modifier) inputs.push_back(KeyInput(m.key, false));
  }
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  for (const auto& m : kModifierKeys) {
    if (modifiers & m.modifier) inputs.push_back(KeyInput(m.key, true));
  }
}

}  // namespace

std::wstring SentWindowText(HWND window) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, ReadTimeoutMs(), &length);
  // The extra unit holds the terminator WM_GETTEXT writes; `copied` excludes it. A timed-out
  // length read leaves 0, which gives empty text.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      ReadTimeoutMs(), &copied);
  text.resize(copied);
  return text;
}

std::string TavrinExe() { return FromUnixPath(TAVRIN_EXE); }
std::string StandInEditorExe() { return FromUnixPath(STAND_IN_EDITOR_EXE); }
std::string LaunchRecorderExe() { return FromUnixPath(LAUNCH_RECORDER_EXE); }
// Each path comes from a macro set by the build.
std::string TavrinListVanishesExe() { return FromUnixPath(TAVRIN_LIST_VANISHES_EXE); }

std::string Utf8(std::string_view ansi) { return AnsiToUtf8(ansi); }

std::wstring WideFromUtf8(std::string_view utf8) {
  // One UTF-16 unit per UTF-8 byte is always enough, since four bytes give at most two units. A
  // failed conversion returns 0 and gives empty text.
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

// --- ProgramFolder

ProgramFolder::ProgramFolder(std::string_view subFolders, std::string_view programName) : programName_(programName) {
  // The executable is copied in under programName_, so a test can start it from a folder and under
  // a name of its choice.
  dir_ = MakeSubFolders(root_.Path(), subFolders) + "\\";
  CopyIn(TavrinExe(), programName_);
}

void ProgramFolder::Write(std::string_view name, std::string_view bytes) const {
  if (!testing::WriteBytes(Path(name), bytes)) ADD_FAILURE() << "cannot write " << Utf8(Path(name));
}

std::optional<std::string> ProgramFolder::Read(std::string_view name) const {
  return testing::ReadFileBytes(Path(name));
}

void ProgramFolder::Remove(std::string_view name) const {
  if (!DeleteFileA(Path(name).c_str())) ADD_FAILURE() << "cannot remove " << Utf8(Path(name));
}

void ProgramFolder::MakeFolder(std::string_view name) const {
  if (!CreateDirectoryA(Path(name).c_str(), nullptr)) ADD_FAILURE() << "cannot create " << Utf8(Path(name));
}

std::string ProgramFolder::CopyIn(const std::string& source, std::string_view name) const {
  const std::string target = Path(name);
  if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
    ADD_FAILURE() << "cannot copy " << source << " to " << Utf8(target);
  }
  return target;
}

// --- HeldFile

HeldFile::HeldFile(const std::string& path, DWORD share, DWORD access)
    : handle_(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (!Held()) ADD_FAILURE() << "cannot hold " << Utf8(path) << " open";
}

void HeldFile::Release() {
  // Closing and then marking the handle invalid makes Release safe to call again.
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
}

// --- Process

Process::Process(const std::string& program, std::string_view arguments, std::optional<WORD> showCommand)
    : Process(AnsiToWide(program), AnsiToWide(arguments), showCommand) {}

Process::Process(const std::wstring& program, std::wstring_view arguments, std::optional<WORD> showCommand) {
  // The quotes keep a program path with spaces as one argument. The string is copied because
  // CreateProcessW may write into its buffer.
  std::wstring commandLine = L"\"" + program + L"\" " + std::wstring(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  std::wstring desktop = kDesktopName;
  startup.lpDesktop = desktop.data();
  if (showCommand) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *showCommand;
  }
  PROCESS_INFORMATION started{};
  const auto start = [&] {
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started);
  };
  bool ok = start();
  // Wine's process start now and then fails on its own with ERROR_INTERNAL_ERROR: the
  // new process ended inside Wine's loader, before any of the program's code ran. One
  // more try tells that apart from a program that cannot start.
  if (!ok && GetLastError() == ERROR_INTERNAL_ERROR) {
    std::fprintf(stderr, "note: Wine failed to start %s (error 1359); trying once more\n",
                 WideToUtf8(commandLine).c_str());
    ok = start();
  }
  // On failure the constructor returns before any handle is kept.
  if (!ok) {
    ADD_FAILURE() << "cannot start " << WideToUtf8(commandLine) << ": error " << GetLastError();
    return;
  }
  // Only the process handle is needed, for Running, WaitForExit and termination; the thread handle
  // is closed at once.
  CloseHandle(started.hThread);
  handle_ = started.hProcess;
  id_ = started.dwProcessId;
}

Process::~Process() {
  if (!handle_) return;
  if (Running()) {
    // The process is ended with code 1 and given up to the deadline to go before its handle is
    // closed.
    TerminateProcess(handle_, 1);
    WaitForSingleObject(handle_, kDeadlineMs);
  }
  CloseHandle(handle_);
}

// A zero wait that times out means the process is still running.
bool Process::Running() const { return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> Process::WaitForExit(DWORD deadlineMs) const {
  // Nothing is returned both when no process was started and when it outlives the deadline.
  if (!handle_ || WaitForSingleObject(handle_, deadlineMs) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(handle_, &code);
  return code;
}

HWND WaitForTopLevel(DWORD processId, const wchar_t* className, bool mustBeVisible, DWORD deadlineMs) {
  HWND found = nullptr;
  // The whole z-order is searched again on each try until a match or the deadline; nullptr means
  // none was found.
  Eventually(
      [&] {
        TopLevelSearch search{processId, className, mustBeVisible};
        EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
        found = search.found;
        return found != nullptr;
      },
      true, deadlineMs);
  return found;
}

// --- Keys

// Input goes to the focus of the foreground thread: the window must be active with
// the focus inside it before a key is sent. A program that has just started may still
// take the activation for its own window after the request, so the request is
// repeated until the window has it.
bool BringToFront(HWND window) {
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const bool ready = Eventually(
      [&] {
        // Foreground is only requested while it is missing, so a window that already has it is not
        // activated again.
        if (GetForegroundWindow() != window) SetForegroundWindow(window);
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        // The focus may sit on the window or on any of its children, such as the picker's edit
        // field inside its combo box.
        return GetForegroundWindow() == window && GetGUIThreadInfo(thread, &info) && info.hwndActive == window &&
               info.hwndFocus && (info.hwndFocus == window || IsChild(window, info.hwndFocus));
      },
      true);
  if (!ready) ADD_FAILURE() << "the window did not come to the foreground with the focus";
  return ready;
}

void PressKey(HWND window, WORD virtualKey, unsigned modifiers) {
  if (!BringToFront(window)) return;
  std::vector<INPUT> inputs;
  AppendKeyPress(inputs, virtualKey, modifiers);
  SendKeys(inputs);
}

void HoldKey(HWND window, WORD virtualKey, int downs) {
  if (!BringToFront(window)) return;
  // Several downs and one up, as held-down autorepeat would send them.
  std::vector<INPUT> inputs(static_cast<std::size_t>(downs), KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  SendKeys(inputs);
}

void TypeUnicode(HWND window, std::wstring_view text) {
  if (!BringToFront(window)) return;
  std::vector<INPUT> inputs;
  for (const wchar_t unit : text) {
    for (const bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = unit;
      // With KEYEVENTF_UNICODE the UTF-16 unit goes in wScan and wVk stays 0; a surrogate pair
      // goes as two units.
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  SendKeys(inputs);
}

void TypeThenPress(HWND window, std::string_view ascii, std::initializer_list<WORD> keys) {
  if (!BringToFront(window)) return;
  std::vector<INPUT> inputs;
  for (const char c : ascii) {
    // The low byte is the virtual key; bit 1 of the high byte asks for Shift. -1 means no key of
    // the layout types the character.
    const SHORT scan = VkKeyScanA(c);
    if (scan == -1) {
      ADD_FAILURE() << "no key types '" << c << "'";
      // Nothing is sent when any character fails, so no partial text is typed.
      return;
    }
    AppendKeyPress(inputs, LOBYTE(scan), (HIBYTE(scan) & 1) ? kShift : kNoModifier);
  }
  for (const WORD key : keys) AppendKeyPress(inputs, key, kNoModifier);
  // The typed text and the keys after it go in one burst, so the picker receives them with no
  // pause between.
  SendKeys(inputs);
}

void TypeText(HWND window, std::string_view ascii) { TypeThenPress(window, ascii, {}); }

// --- Picker

std::ostream& operator<<(std::ostream& out, const FieldState& field) {
  return out << '"' << Utf8(field.text) << "\" selected [" << field.selStart << ", " << field.selEnd << ")";
}

Picker::Picker(DWORD processId, DWORD deadlineMs) {
  // The picker's top-level window class is "TTavrin". Its edit field is the edit child of its
  // combo box.
  window_ = WaitForTopLevel(processId, L"TTavrin", true, deadlineMs);
  if (!window_) return;
  combo_ = FindWindowExW(window_, nullptr, L"ComboBox", nullptr);
  field_ = combo_ ? FindWindowExW(combo_, nullptr, L"Edit", nullptr) : nullptr;
  if (!field_) ADD_FAILURE() << "the picker window has no combo box with an edit field";
}

std::ostream& operator<<(std::ostream& out, const WideFieldState& field) {
  out << "\"" << Utf8(WideToAnsi(field.text)) << "\" (";
  // The UTF-16 units are listed in hex so that text that converts lossily to ANSI can still be
  // told apart.
  for (const wchar_t unit : field.text) out << std::hex << static_cast<unsigned>(unit) << ' ';
  return out << std::dec << ") " << field.selStart << "-" << field.selEnd;
}

std::string Picker::Caption() const {
  wchar_t caption[512] = {};
  GetWindowTextW(window_, caption, 512);
  return WideToUtf8(caption);
}

RECT Picker::OuterRect() const {
  RECT rect{};
  GetWindowRect(window_, &rect);
  return rect;
}

SIZE Picker::ClientSize() const {
  RECT rect{};
  GetClientRect(window_, &rect);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

bool Picker::Visible() const { return IsWindowVisible(window_) != FALSE; }

std::vector<std::string> Picker::Entries() const {
  std::vector<std::string> entries;
  const int count = EntryCount();
  for (int i = 0; i < count; ++i) entries.push_back(Entry(i));
  return entries;
}

namespace {

int AskCombo(HWND combo, UINT message) {
  // The answer starts at -1, so an ask that times out reads as CB_ERR. EntryCount turns that into
  // 0.
  DWORD_PTR answer = static_cast<DWORD_PTR>(-1);
  SendMessageTimeoutW(combo, message, 0, 0, SMTO_ABORTIFHUNG, ReadTimeoutMs(), &answer);
  return static_cast<int>(static_cast<LRESULT>(answer));
}

}  // namespace

int Picker::EntryCount() const { return std::max(AskCombo(combo_, CB_GETCOUNT), 0); }
int Picker::CurrentEntry() const { return AskCombo(combo_, CB_GETCURSEL); }
int Picker::TopEntry() const { return AskCombo(combo_, CB_GETTOPINDEX); }

std::string Picker::Entry(int index) const { return WideToAnsi(WideEntry(index)); }

std::vector<std::wstring> Picker::WideEntries() const {
  std::vector<std::wstring> entries;
  const int count = EntryCount();
  for (int i = 0; i < count; ++i) entries.push_back(WideEntry(i));
  return entries;
}

std::wstring Picker::WideEntry(int index) const {
  const auto i = static_cast<WPARAM>(index);
  DWORD_PTR length = 0;
  SendMessageTimeoutW(combo_, CB_GETLBTEXTLEN, i, 0, SMTO_ABORTIFHUNG, ReadTimeoutMs(), &length);
  std::wstring entry(length + 1, L'\0');
  // Sent as a wide message: the ANSI one comes back as UTF-16 across processes.
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(combo_, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()), SMTO_ABORTIFHUNG,
                      ReadTimeoutMs(), &copied);
  // A failed copy gives an empty entry; the length cap keeps the text within what was measured.
  entry.resize(copied == static_cast<DWORD_PTR>(CB_ERR) ? 0 : std::min<std::size_t>(copied, length));
  return entry;
}

FieldState Picker::Field() const {
  const WideFieldState wide = WideField();
  return FieldState{WideToAnsi(wide.text), wide.selStart, wide.selEnd};
}

WideFieldState Picker::WideField() const {
  std::wstring text = SentWindowText(field_);
  DWORD_PTR selection = 0;
  SendMessageTimeoutW(field_, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, ReadTimeoutMs(), &selection);
  // Positions come in UTF-16 units; a character outside the basic plane takes two.
  const auto chars = [&](std::size_t units) {
    std::size_t count = 0;
    // Low surrogates are not counted, so a pair is one character. For text "a", a pair, "b" with a
    // selection end of 3 units, the count is a plus the pair: 2.
    for (std::size_t i = 0; i < units && i < text.size(); ++i) count += IS_LOW_SURROGATE(text[i]) ? 0 : 1;
    return count;
  };
  const std::size_t selStart = chars(LOWORD(selection));
  const std::size_t selEnd = chars(HIWORD(selection));
  return WideFieldState{std::move(text), selStart, selEnd};
}

bool Picker::Dropped() const {
  DWORD_PTR dropped = 0;
  SendMessageTimeoutW(combo_, CB_GETDROPPEDSTATE, 0, 0, SMTO_ABORTIFHUNG, ReadTimeoutMs(), &dropped);
  return dropped != 0;
}

void Picker::Settle() const {
  for (int round = 0; round < 5; ++round) {
    // Each round sleeps and then sends WM_NULL, which returns once the picker's thread is taking
    // messages again, or after the read timeout.
    Sleep(20);
    SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ReadTimeoutMs(), nullptr);
  }
}

// --- Message boxes

std::optional<MessageBoxView> WaitForMessageBox(DWORD processId, DWORD deadlineMs) {
  // "#32770" is the dialog class that message boxes use.
  const HWND box = WaitForTopLevel(processId, L"#32770", true, deadlineMs);
  if (!box) return std::nullopt;
  MessageBoxView view;
  view.box = box;
  wchar_t caption[512] = {};
  GetWindowTextW(box, caption, 512);
  view.caption = WideToUtf8(caption);
  // The message box's text control is looked up by the id 0xFFFF.
  if (const HWND text = GetDlgItem(box, 0xFFFF)) view.text = WideToUtf8(SentWindowText(text));
  EnumChildWindows(box, FindIconChild, reinterpret_cast<LPARAM>(&view.hasIcon));
  return view;
}

bool PressOk(HWND box) {
  const HWND ok = GetDlgItem(box, IDOK);
  if (!ok) {
    ADD_FAILURE() << "the message box has no OK button";
    return false;
  }
  PostMessageW(ok, BM_CLICK, 0, 0);
  // The click is posted, not sent. The result is true once the box window no longer exists.
  return Eventually([&] { return IsWindow(box) != FALSE; }, false) == false;
}

// --- ForeignWindow

ForeignWindow::ForeignWindow()
    : window_(CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW, 40, 40, 300, 120, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {
  if (!window_) ADD_FAILURE() << "cannot create a window of the test program";
}

ForeignWindow::~ForeignWindow() {
  if (window_) DestroyWindow(window_);
}

bool ForeignWindow::Activate() const {
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  return Eventually(
      [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return GetForegroundWindow() == window_;
      },
      true);
}

}  // namespace tavrin::e2e
