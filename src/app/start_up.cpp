#include "app/start_up.h"

#include <cstddef>
#include <utility>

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
  state.Escapes = settings->Escapes;
  state.Find = settings->Find;
  state.Learn = settings->Learn;
}

void TakeList(AppState& state, const StartUpOs& os, ListFileBytes file) {
  state.Snippets = os.cutList(state.ListFilePath, std::move(file));
  state.Snippets.UseEscapes(state.Escapes);
  os.takeList(state.Snippets);
}

// A list in the code page is cut before the window shows, as it takes little time. A
// list that looks like Unicode is converted whole first, which on a long list takes
// longer than the window itself: the window shows first, and the names come in
// before it takes a key, so nothing typed is lost or met by an empty list. Which of
// the two a list is, its first megabyte tells well enough, without a pass over a long
// list of nothing but ASCII; the conversion decides for good either way.
void OpenList(AppState& state, const StartUpOs& os) {
  constexpr std::size_t kLookAhead = std::size_t{1} << 20;
  ListFileBytes file = os.readListFile(state.ListFilePath);
  if (ProbeListEncoding(file.View().substr(0, kLookAhead)) == ListEncoding::CodePage) {
    TakeList(state, os, std::move(file));
  } else {
    os.afterShowing([&state, os, file = std::move(file)]() mutable { TakeList(state, os, std::move(file)); });
  }
  os.locateCaret(state.CaretPoint);
  if (state.ListName != kDefaultListNameUtf16) os.setCaption(CaptionFor(state.ListName));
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
  const std::u16string programPath = os.programFilePath();
  state.SettingsPath = SettingsPathFor(programPath);
  ApplySettings(state, os);
  state.ListName = FirstArgument(os.commandLine()).value_or(std::u16string(kDefaultListNameUtf16));
  state.ListFilePath = ListFilePathFor(programPath, state.ListName);
  if (os.fileIsPresent(state.ListFilePath)) {
    OpenList(state, os);
  } else {
    ReportMissingList(state, os);
  }
}

}  // namespace tavrin
