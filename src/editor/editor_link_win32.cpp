#include "editor/editor_link_win32.h"

#include <windows.h>

#include <vector>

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
  static const LaunchOs os{CreateDetachedProcess};
  return os;
}

}  // namespace tavrin
