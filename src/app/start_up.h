#pragma once
// The start-up sequence that runs once while the picker window is created. Its order
// and the state each failing step leaves behind are the behaviour, so it runs over a
// table of the operations it needs: the program fills it with the real ones, tests
// with recording fakes. Errors thrown by an operation leave RunStartUp at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "common/ansi_text.h"
#include "files/settings.h"
#include "files/snippet_list.h"

namespace tavrin {

inline constexpr std::int32_t kCaretGap = 15;

struct StartUpOs {
  LeadByteTest isLead = nullptr;
  // Paths, the command line and the caption are UTF-16 at every boundary.
  std::function<std::u16string()> programFilePath;
  std::function<std::u16string()> commandLine;
  std::function<std::optional<Settings>(const std::u16string& settingsPath)> openSettings;
  std::function<bool(const std::u16string& path)> fileIsPresent;
  // Reading the list file is where a list fails; cutting it (a Unicode list converted
  // first) may wait until the window shows.
  std::function<ListFileBytes(const std::u16string& listFilePath)> readListFile;
  std::function<SnippetList(const std::u16string& listFilePath, ListFileBytes file)> cutList;
  std::function<void(const std::u16string& listFilePath)> createEmptyListFile;
  std::function<void(Point32& point)> locateCaret;
  // A pixel figure of the settings or the design, laid out for 96 dots per inch, in
  // the screen's pixels: the program is DPI-aware, so the system scales nothing.
  std::function<std::int32_t(std::int32_t pixels)> scalePixels;
  // The picker window and the application.
  std::function<void(std::int32_t outerWidth)> setWidth;
  // Takes the list kept in AppState as the drop-down's entries, one per line.
  std::function<void(SnippetList& list)> takeList;
  std::function<void(const std::u16string& caption)> setCaption;
  std::function<void(std::int32_t top)> setTop;
  std::function<void(std::int32_t left)> setLeft;
  std::function<void()> bindDeactivation;
  // Runs work once the window has been shown and painted, before it takes any input.
  std::function<void(std::function<void()> work)> afterShowing;
  std::function<void()> showMissingListMessage;
  std::function<void()> requestEnd;
};

void RunStartUp(AppState& state, const StartUpOs& os);

}  // namespace tavrin
