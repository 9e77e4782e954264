#include "app/start_up.h"

#include "app/command_line.h"
#include "app/paths.h"

namespace tavrin {
namespace {

void ApplySettings(AppState& state, const StartUpOs& os) {
  const std::optional<Settings> settings = os.openSettings(state.SettingsPath);
  if (!settings) return;  // just created with the defaults: they apply from the next start
  os.setWidth(os.scalePixels(settings->Width));
  state.Down = settings->Down;
  state.Right = settings->Right;
  state.EditorPath = settings->EditorPath;
  state.Preview = settings->Preview;
}

void OpenList(AppState& state, const StartUpOs& os) {
  state.Snippets = os.loadSnippetList(state.ListFilePath);
  if (state.Snippets.IsUnicode()) {
    os.appendUnicodeEntries(SnippetNames(state.Snippets.Unicode));
  } else {
    os.appendEntries(SnippetNames(state.Snippets, os.isLead));
  }
  os.locateCaret(state.CaretPoint);
  if (state.ListName != kDefaultListName) os.setCaption(CaptionFor(state.ListName));
  os.setTop(WrapAdd(WrapAdd(state.CaretPoint.Y, os.scalePixels(kCaretGap)), os.scalePixels(state.Down)));
  os.setLeft(WrapAdd(state.CaretPoint.X, os.scalePixels(state.Right)));
  os.bindDeactivation();
}

void ReportMissingList(const AppState& state, const StartUpOs& os) {
  os.createEmptyListFile(state.ListFilePath);
  os.showMissingListMessage();
  os.requestEnd();
}

}  // namespace

void RunStartUp(AppState& state, const StartUpOs& os) {
  const std::string programPath = os.programFilePath();
  state.SettingsPath = SettingsPathFor(programPath, os.isLead);
  ApplySettings(state, os);
  state.ListName = FirstArgument(os.commandLine(), os.isLead).value_or(std::string(kDefaultListName));
  state.ListFilePath = ListFilePathFor(programPath, state.ListName, os.isLead);
  if (os.fileIsPresent(state.ListFilePath)) {
    OpenList(state, os);
  } else {
    ReportMissingList(state, os);
  }
}

}  // namespace tavrin
