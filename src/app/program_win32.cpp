#include "app/program_win32.h"

#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <variant>

#include "app/app_state.h"
#include "app/paths.h"
#include "app/start_up.h"
#include "common/program_file_win32.h"
#include "common/text_convert_win32.h"
#include "editor/caret_locator_win32.h"
#include "editor/editor_link_win32.h"
#include "files/settings_file_win32.h"
#include "files/snippet_file_win32.h"
#include "files/template_system_win32.h"
#include "ui/window/picker_window_win32.h"
#include "usage/usage_file_win32.h"
#include "usage/usage_lines.h"

namespace tavrin {
namespace {

// The program file's name cut before its first ".", every character after the first
// in lower case.
std::wstring ApplicationTitle(const std::u16string& programPath) {
  std::wstring title(AsWide(ProgramBaseName(programPath)));
  if (!title.empty()) {
    const std::size_t first = Utf16CharLengthAt(AsUtf16(title), 0);
    CharLowerBuffW(title.data() + first, static_cast<DWORD>(title.size() - first));
  }
  return title;
}

// The memory of use for this run: read, and its scores worked out, the first time a
// search wants them, at the moment the run started; each insertion noted once it went
// into the editor. Nothing of it with Learn=0.
class UsageRun {
 public:
  explicit UsageRun(const AppState& state) : state_(state) {}

  const LineScores* Scores() {
    if (!state_.Learn || state_.ListFilePath.empty()) return nullptr;
    if (!scores_) scores_ = UsageScoresOf(File().Read(), state_.Snippets, started_);
    return scores_->empty() ? nullptr : &*scores_;
  }

  void Note(int line) const {
    if (!state_.Learn || state_.ListFilePath.empty() || line < 0) return;
    File().NoteInsertion(state_.Snippets, static_cast<std::uint32_t>(line), UsageClockNow());
  }

 private:
  UsageFile File() const { return UsageFile(UsageFilePathFor(state_.ListFilePath)); }

  const AppState& state_;
  const std::int64_t started_ = UsageClockNow();
  std::optional<UsageScores> scores_;
};

// What the picker's keys do outside the window.
PickerActions DesktopPickerActions(AppState& state, UsageRun& usage) {
  PickerActions actions;
  actions.findEditorWindows = [&state] {
    const EditorWindows found = FindEditorWindows();
    state.EditorMainWindow = found.Main;
    state.EditorViewWindow = found.View;
  };
  actions.snippetOfLine = [&state](int line) { return state.Snippets.TextToInsert(line); };
  actions.insertIntoEditor = [&state](const SnippetText& text) {
    std::visit([&](const auto& held) { InsertIntoEditor(state.EditorViewWindow, held, text.Caret); }, text.Value);
  };
  // Only a view that is there took the text.
  actions.inserted = [&state, &usage](int line) {
    if (IsWindow(reinterpret_cast<HWND>(state.EditorViewWindow))) usage.Note(line);
  };
  actions.launchEditorOnList = [&state] {
    LaunchEditorOnList(state.EditorPath, state.ListFilePath, state.LaunchCommandLine, DesktopLaunchOs());
  };
  return actions;
}

// The close handler's write: an empty editor path is written back as empty.
std::function<void()> DesktopFormClose(const AppState& state) {
  return [&state] {
    if (state.EditorPath.empty()) SaveEmptyEditorPath(state.SettingsPath);
  };
}

// The line being typed: from the caret's top down to the gap that the picker keeps
// below it, across the whole screen. Unknown when the caret was not found.
std::optional<Rect32> CaretLine(Point32 caret, std::int32_t gap) {
  if (caret == Point32{}) return std::nullopt;
  return Rect32{INT32_MIN, caret.Y, INT32_MAX, WrapAdd(caret.Y, gap)};
}

PreviewSource DesktopPreviewSource(const AppState& state, const TTavrin& window) {
  PreviewSource source;
  source.enabled = [&state] { return state.Preview; };
  source.caretLine = [&state, &window] { return CaretLine(state.CaretPoint, ScaleForDpi(kCaretGap, window.Dpi())); };
  return source;
}

StartUpOs DesktopStartUp(TTavrin& window, const std::u16string& programPath, FileIsPresentTest listIsPresent) {
  StartUpOs os;
  os.isLead = IsAnsiLeadByte;
  os.programFilePath = [programPath] { return programPath; };
  os.commandLine = [] { return std::u16string(AsUtf16(GetCommandLineW())); };
  os.openSettings = OpenSettings;
  os.fileIsPresent = listIsPresent;
  os.readListFile = ReadListFile;
  os.cutList = CutListFile;
  os.createEmptyListFile = CreateEmptyListFile;
  os.locateCaret = LocateCaretOnDesktop;
  os.scalePixels = [&window](std::int32_t pixels) { return ScaleForDpi(pixels, window.Dpi()); };
  os.setWidth = [&window](std::int32_t width) { window.SetOuterWidth(width); };
  os.takeList = [&window](SnippetList& list) { window.TakeList(list); };
  os.setCaption = [&window](const std::u16string& caption) { window.SetCaption(caption); };
  os.setTop = [&window](std::int32_t top) { window.SetTop(top); };
  os.setLeft = [&window](std::int32_t left) { window.SetLeft(left); };
  os.bindDeactivation = [&window] { window.BindDeactivation(); };
  os.afterShowing = [&window](std::function<void()> work) { window.DeferUntilShown(std::move(work)); };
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

// The application has ended and its close has done its work (the settings write).
// The window goes out of sight at once, as taking it apart would first hide it, and
// the process ends without taking apart the controls, the drop-down's entries one by
// one and the list: the end of the process frees all of that together, and with a
// long list much sooner.
[[noreturn]] void EndProcess(const TTavrin& window) {
  if (window.Handle()) ShowWindow(window.Handle(), SW_HIDE);
  ExitProcess(0);
}

}  // namespace

int RunTavrin(HINSTANCE instance, int showCommand, FileIsPresentTest listIsPresent) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  const std::u16string programPath = ProgramFilePath();
  AppState state;
  UsageRun usage(state);
  TTavrin window(ApplicationTitle(programPath), DesktopPickerActions(state, usage), DesktopFormClose(state),
                 [&](TTavrin& form) { RunStartUp(state, DesktopStartUp(form, programPath, listIsPresent)); });
  window.SetPreviewSource(DesktopPreviewSource(state, window));
  window.SetFindSwitch([&state] { return state.Find; });
  window.SetLineScores([&usage] { return usage.Scores(); });
  window.SetTemplateSystem(DesktopTemplateSystem);
  if (window.Create(instance)) {
    window.Show(showCommand);
    RunMessageLoop(window);
    EndProcess(window);
  }
  return 0;
}

}  // namespace tavrin
