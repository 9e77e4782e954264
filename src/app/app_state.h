#pragma once
// The process-wide values that the start-up fills and the window's handlers read.
#include <cstdint>
#include <string>

#include "common/types.h"
#include "files/snippet_list.h"

namespace tavrin {

struct AppState {
  // Paths and names in UTF-16, as the system's W functions take them.
  std::u16string SettingsPath;
  std::u16string ListName;
  std::u16string ListFilePath;
  std::u16string EditorPath;
  std::u16string LaunchCommandLine;
  std::int32_t Down = 0;
  std::int32_t Right = 0;
  Point32 CaretPoint;
  WinId EditorMainWindow = 0;
  WinId EditorViewWindow = 0;
  SnippetList Snippets;
  bool Preview = true;   // the tip that shows the text Enter would insert
  bool Escapes = false;  // the list's texts mean what their escapes say
  bool Find = true;      // finding snippets by words when no name starts with the field's text
  bool Learn = true;     // the memory of use is read and written
};

}  // namespace tavrin
