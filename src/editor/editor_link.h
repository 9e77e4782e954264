#pragma once
// What the program sends to the editor: its window classes, the insertion message and
// the command line that starts it on the list file. Portable.
#include <functional>
#include <string>
#include <string_view>

#include "common/types.h"

namespace tavrin {

inline constexpr const char* kEditorMainWindowClass = "EmEditorMainFrame3";
inline constexpr const char* kEditorViewWindowClass = "EmEditorView";
inline constexpr std::string_view kDefaultEditorPath = "C:\\Program Files\\EmEditor\\emeditor.exe";

// The editor path, one blank, the list file path; a path that holds a blank is put in
// double quotes so that the editor sees its own path and the list file as one word each.
std::string BuildLaunchCommandLine(std::string_view editorPath, std::string_view listFilePath);

struct LaunchOs {
  // CreateProcessA with the program named explicitly; the result is not used.
  std::function<void(const std::string& applicationName, const std::string& commandLine)> createProcess;
};

// Sets an empty editorPath to the default, builds the command line into
// launchCommandLine and starts the editor without waiting for it.
void LaunchEditorOnList(std::string& editorPath, const std::string& listFilePath, std::string& launchCommandLine,
                        const LaunchOs& os);

}  // namespace tavrin
