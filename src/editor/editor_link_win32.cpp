#include "editor/editor_link_win32.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/program_file_win32.h"
#include "common/text_convert_win32.h"
#include "common/unique_handle_win32.h"

namespace tavrin {
namespace {

static_assert(sizeof(STARTUPINFOA) == (sizeof(void*) == 4 ? 68 : 104), "startup record of this build's size");

HWND AsHwnd(WinId id) { return reinterpret_cast<HWND>(id); }
WinId AsWinId(HWND hwnd) { return reinterpret_cast<WinId>(hwnd); }

// Starts the program without waiting for it; whether it started is not used.
void CreateDetachedProcess(const std::string& applicationName, const std::string& commandLine) {
  // CreateProcessA may write into the command line, so it gets a copy of its own.
  std::vector<char> mutableCommandLine(commandLine.begin(), commandLine.end());
  mutableCommandLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  CreateProcessA(applicationName.c_str(), mutableCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                 &startup, &process);
  const UniqueKernelHandle processHandle(process.hProcess);
  const UniqueKernelHandle threadHandle(process.hThread);
}

bool IsExistingFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A buffer that a system call fills and reports the length of, grown until it fits.
template <class Char, class Fill>
std::basic_string<Char> FilledBuffer(Fill fill) {
  std::basic_string<Char> text(MAX_PATH, Char{});
  for (;;) {
    const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
    if (length < text.size()) return text.substr(0, length);
    text.resize(std::max<std::size_t>(length, text.size() * 2));
  }
}

std::string ProgramFolder() {
  const std::string program = ProgramFilePath();
  const std::size_t last = FindLastCharOf(program, "\\/:", IsAnsiLeadByte);
  return program.substr(0, last == std::string::npos ? 0 : last + 1);
}

std::vector<std::string> SystemFolders() {
  return {FilledBuffer<char>([](char* buffer, UINT size) { return GetSystemDirectoryA(buffer, size); }),
          FilledBuffer<char>([](char* buffer, UINT size) { return GetWindowsDirectoryA(buffer, size); })};
}

// Read in UTF-16: Wine's ANSI form cuts a value that holds double-byte characters.
std::string PathVariable() {
  return WideToAnsi(FilledBuffer<wchar_t>(
      [](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(L"PATH", buffer, size); }));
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

const LaunchOs& DesktopLaunchOs() {
  static const LaunchOs os{IsAnsiLeadByte, IsExistingFile, ProgramFolder,
                           SystemFolders,  PathVariable,   CreateDetachedProcess};
  return os;
}

}  // namespace tavrin
