#include "editor/editor_link_win32.h"

#include <windows.h>

#include <optional>
#include <vector>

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

// SearchPathA over the system's search order for programs (the program's own folder,
// the current folder, the system folders, PATH).
std::optional<std::string> SearchProgramPath(const std::string& fileName) {
  std::string found(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        SearchPathA(nullptr, fileName.c_str(), nullptr, static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < found.size()) return found.substr(0, length);
    found.resize(length);
  }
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

const LaunchOs& DesktopLaunchOs() {
  static const LaunchOs os{IsAnsiLeadByte, IsExistingFile, SearchProgramPath, CreateDetachedProcess};
  return os;
}

}  // namespace tavrin
