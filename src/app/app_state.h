#pragma once
// The process-wide values that the start-up fills and the window's handlers read.
#include <cstdint>
#include <string>

#include "common/types.h"
#include "files/snippet_list.h"

namespace tavrin {

struct AppState {
  std::string SettingsPath;
  std::string ListName;
  std::string ListFilePath;
  std::string EditorPath;
  std::string LaunchCommandLine;
  std::int32_t Down = 0;
  std::int32_t Right = 0;
  Point32 CaretPoint;
  WinId EditorMainWindow = 0;
  WinId EditorViewWindow = 0;
  SnippetList Snippets;
  bool Preview = true;  // the tip that shows the text Enter would insert
};

}  // namespace tavrin
