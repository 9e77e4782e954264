#include "editor/editor_link_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/program_file_win32.h"
#include "common/text_convert_win32.h"
#include "common/text_walk.h"
#include "common/unique_handle_win32.h"
#include "editor/snippet_insertion.h"

namespace tavrin {
namespace {

static_assert(sizeof(STARTUPINFOW) == (sizeof(void*) == 4 ? 68 : 104), "startup record of this build's size");

HWND AsHwnd(WinId id) { return reinterpret_cast<HWND>(id); }
WinId AsWinId(HWND hwnd) { return reinterpret_cast<WinId>(hwnd); }

// Starts the program without waiting for it; whether it started is not used.
void CreateDetachedProcess(const std::u16string& applicationName, const std::u16string& commandLine) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::vector<wchar_t> mutableCommandLine(commandLine.begin(), commandLine.end());
  mutableCommandLine.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  CreateProcessW(WideCString(applicationName), mutableCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                 &startup, &process);
  const UniqueKernelHandle processHandle(process.hProcess);
  const UniqueKernelHandle threadHandle(process.hThread);
}

bool IsExistingFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(WideCString(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A buffer that a system call fills and reports the length of, grown until it fits.
template <class Fill>
std::u16string FilledBuffer(Fill fill) {
  std::wstring text(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
    if (length < text.size()) return std::u16string(AsUtf16(text).substr(0, length));
    text.resize(std::max<std::size_t>(length, text.size() * 2));
  }
}

std::u16string ProgramFolder() {
  const std::u16string program = ProgramFilePath();
  const std::size_t last = FindLastOf(std::u16string_view(program), "\\/:", Utf16Walk{});
  return program.substr(0, last == std::u16string::npos ? 0 : last + 1);
}

std::vector<std::u16string> SystemFolders() {
  return {FilledBuffer([](wchar_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); }),
          FilledBuffer([](wchar_t* buffer, UINT size) { return GetWindowsDirectoryW(buffer, size); })};
}

std::u16string PathVariable() {
  return FilledBuffer([](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(L"PATH", buffer, size); });
}

// The view's caret by EM_GETSEL in its pointer form, which the system carries between
// processes with 32-bit positions. Usable only when the view wrote both positions, as
// one position (no selection is left after a replacement), and its answer agrees with
// them where the answer's 16-bit halves can hold them.
std::optional<std::uint32_t> ViewCaretPosition(HWND view) {
  constexpr DWORD kUnwritten = 0xFFFFFFFF;
  DWORD start = kUnwritten;
  DWORD end = kUnwritten;
  const LRESULT answer = SendMessageW(view, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start == kUnwritten || start != end) return std::nullopt;
  if (start <= 0xFFFF && LOWORD(answer) != start) return std::nullopt;
  return start;
}

template <class Char>
InsertionOs<Char> ViewInsertionOs(HWND view) {
  InsertionOs<Char> os;
  os.replaceSelection = [view](const std::basic_string<Char>& text) { InsertIntoEditor(AsWinId(view), text); };
  os.caretPosition = [view] { return ViewCaretPosition(view); };
  os.setCaret = [view](std::uint32_t position) { SendMessageW(view, EM_SETSEL, position, static_cast<LPARAM>(position)); };
  return os;
}

}  // namespace

EditorWindows FindEditorWindows() {
  EditorWindows found;
  found.Main = AsWinId(FindWindowA(kEditorMainWindowClass, nullptr));
  // Also with no main window: the system then searches the top-level windows.
  found.View = AsWinId(FindWindowExA(AsHwnd(found.Main), nullptr, kEditorViewWindowClass, nullptr));
  return found;
}

void InsertIntoEditor(WinId view, const std::string& text) {
  SendMessageA(AsHwnd(view), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void InsertIntoEditor(WinId view, const std::u16string& text) {
  SendMessageW(AsHwnd(view), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(AsWide(text).data()));
}

void InsertIntoEditor(WinId view, const std::string& text, std::size_t caret) {
  InsertSnippet(text, caret, ViewInsertionOs<char>(AsHwnd(view)));
}

void InsertIntoEditor(WinId view, const std::u16string& text, std::size_t caret) {
  InsertSnippet(text, caret, ViewInsertionOs<char16_t>(AsHwnd(view)));
}

const Utf16LaunchOs& DesktopLaunchOs() {
  static const Utf16LaunchOs os{nullptr,       IsExistingFile, ProgramFolder,
                                SystemFolders, PathVariable,   CreateDetachedProcess};
  return os;
}

}  // namespace tavrin
