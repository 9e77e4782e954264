// The entry: creates the picker window, whose creation runs the start-up sequence,
// shows it and runs the message loop until the application is told to end.
#include <windows.h>

#include <commctrl.h>

#include "app/app_state.h"
#include "app/paths.h"
#include "app/start_up.h"
#include "common/program_file_win32.h"
#include "common/text_convert_win32.h"
#include "editor/caret_locator_win32.h"
#include "files/file_system_win32.h"
#include "files/settings_file_win32.h"
#include "files/snippet_file_win32.h"
#include "ui/picker_window_win32.h"

namespace tavrin {
namespace {

// The program file's name cut before its first ".", every character after the first
// in lower case.
std::wstring ApplicationTitle(const std::string& programPath) {
  std::string title = ProgramBaseName(programPath, IsAnsiLeadByte);
  if (!title.empty()) {
    const std::size_t first = CharLengthAt(title, 0, IsAnsiLeadByte);
    CharLowerBuffA(title.data() + first, static_cast<DWORD>(title.size() - first));
  }
  return AnsiToWide(title);
}

#ifdef TAVRIN_TEST_LIST_VANISHES
// Built only into a test copy of the program: the list file goes away between its
// presence test and its read, as when another program removes it at that moment.
bool PresentThenRemoved(const std::string& path) {
  const bool present = FileIsPresent(path);
  if (present) DeleteFileA(path.c_str());
  return present;
}
#endif

StartUpOs DesktopStartUp(TTavrin& window, const std::string& programPath) {
  StartUpOs os;
  os.isLead = IsAnsiLeadByte;
  os.programFilePath = [programPath] { return programPath; };
  os.commandLine = [] { return std::string(GetCommandLineA()); };
  os.openSettings = OpenSettings;
#ifdef TAVRIN_TEST_LIST_VANISHES
  os.fileIsPresent = PresentThenRemoved;
#else
  os.fileIsPresent = FileIsPresent;
#endif
  os.loadSnippetList = LoadSnippetList;
  os.createEmptyListFile = CreateEmptyListFile;
  os.locateCaret = LocateCaretOnDesktop;
  os.scalePixels = [&window](std::int32_t pixels) { return ScaleForDpi(pixels, window.Dpi()); };
  os.setWidth = [&window](std::int32_t width) { window.SetOuterWidth(width); };
  os.appendEntries = [&window](std::vector<std::string_view> names) { window.AppendEntries(std::move(names)); };
  os.setCaption = [&window](const std::string& caption) { window.SetCaption(caption); };
  os.setTop = [&window](std::int32_t top) { window.SetTop(top); };
  os.setLeft = [&window](std::int32_t left) { window.SetLeft(left); };
  os.bindDeactivation = [&window] { window.BindDeactivation(); };
  os.showMissingListMessage = [&window] { window.ShowMissingListMessage(); };
  os.requestEnd = [&window] { window.RequestEnd(); };
  return os;
}

// Messages first; the window's own idle work (the rest of a long list) only while no
// message waits, one short slice at a time.
void RunMessageLoop(TTavrin& window) {
  MSG message;
  for (;;) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (window.IdleWorkPending()) {
      window.DoIdleWork();
    } else {
      WaitMessage();
    }
  }
}

}  // namespace
}  // namespace tavrin

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  using namespace tavrin;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  const std::string programPath = ProgramFilePath();
  AppState state;
  TTavrin window(state, ApplicationTitle(programPath),
                 [&state, &programPath](TTavrin& form) { RunStartUp(state, DesktopStartUp(form, programPath)); });
  if (window.Create(instance)) {
    window.Show(showCommand);
    RunMessageLoop(window);
  }
  return 0;
}
