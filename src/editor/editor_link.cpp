#include "editor/editor_link.h"

namespace tavrin {
namespace {

// Blanks and tabs split a command line into words. Looking at single bytes is enough
// here: in the double-byte code pages a second byte is never below 0x40, so a
// blank or a tab byte is always a character of its own.
bool NeedsQuotes(std::string_view path) { return path.find_first_of(" \t") != std::string_view::npos; }

std::string AsOneWord(std::string_view path) {
  if (!NeedsQuotes(path)) return std::string(path);
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '"';
  quoted += path;
  quoted += '"';
  return quoted;
}

}  // namespace

std::string BuildLaunchCommandLine(std::string_view editorPath, std::string_view listFilePath) {
  return AsOneWord(editorPath) + ' ' + AsOneWord(listFilePath);
}

void LaunchEditorOnList(std::string& editorPath, const std::string& listFilePath, std::string& launchCommandLine,
                        const LaunchOs& os) {
  // Only the value in memory changes; once set, closing the picker leaves the
  // settings file alone.
  if (editorPath.empty()) editorPath = kDefaultEditorPath;
  launchCommandLine = BuildLaunchCommandLine(editorPath, listFilePath);
  // The program is named explicitly: the system would otherwise split an unquoted
  // path at its blanks and try "C:\Program.exe" first.
  os.createProcess(editorPath, launchCommandLine);
}

}  // namespace tavrin
