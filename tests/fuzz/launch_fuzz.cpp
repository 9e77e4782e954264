// Which program Ctrl+D starts and with which command line, over a made-up file system.
// Input, NUL-separated: the editor path, the list file path, then the files that exist
// (Tavrin's folder is C:\T\, the system's folder C:\S, and PATH names C:\P and two
// relative folders).
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_link.h"
#include "fuzz_support.h"

namespace {

using tavrin::fuzz::Check;

// One recorded call of the fake launch hook: the program path and command line exactly as the code
// under test handed them over.
struct Launch {
  std::string program;
  std::string commandLine;
};

// Both lambdas capture by reference, so files and launches must outlive the returned value;
// nothing is started, each launch is only appended to launches, and a file exists only if its
// exact path string is in files.
tavrin::LaunchOs FakeOs(const std::set<std::string>& files, std::vector<Launch>& launches) {
  return {
      tavrin::IsShiftJisLeadByte,
      [&files](const std::string& path) { return files.count(path) > 0; },
      [] { return std::string("C:\\T\\"); },
      [] { return std::vector<std::string>{"C:\\S"}; },
      [] { return std::string(";.;P;C:\\P"); },
      [&launches](const std::string& program, const std::string& commandLine) {
        launches.push_back({program, commandLine});
      },
  };
}

// "C:\x", "C:/x", "\\server\share" or "//server/share": Windows takes "/" for "\".
bool IsFullPath(const std::string& path) {
  const auto separator = [&path](std::size_t pos) { return path[pos] == '\\' || path[pos] == '/'; };
  // A UNC start (two separators) or a drive, colon and separator; "C:x" and "\x" both fail, since
  // each depends on the current folder or drive.
  return (path.size() >= 2 && separator(0) && separator(1)) || (path.size() >= 3 && path[1] == ':' && separator(2));
}

void CheckLaunch(const std::string& editorPath, const std::string& listFilePath, const std::string& commandLine,
                 const std::set<std::string>& files, const std::vector<Launch>& launches) {
  Check(launches.size() <= 1, "at most one program is started");
  // The caller seeds the command line with "stale", so a call that starts nothing must clear it to
  // pass.
  Check(launches.empty() == commandLine.empty(), "the command line is kept only for a launch");
  if (launches.empty()) return;
  const Launch& launch = launches.front();
  Check(files.count(launch.program) > 0, "only an existing program is started");
  Check(launch.commandLine == commandLine, "the command line kept is the one handed over");
  Check(IsFullPath(launch.program), "the program is named by a full path, never from the current folder");
  const tavrin::EditorCommand command = tavrin::SplitEditorPath(editorPath);
  // When the quotes cannot be restored, value_or gives an empty path to split; the second
  // alternative below is accepted only if requoted holds.
  const std::optional<std::string> requoted = tavrin::RestoreRemovedQuotes(editorPath);
  const tavrin::EditorCommand restored = tavrin::SplitEditorPath(requoted.value_or(""));
  Check(commandLine == tavrin::BuildLaunchCommandLine(launch.program, command.Options, listFilePath) ||
            (requoted && commandLine == tavrin::BuildLaunchCommandLine(launch.program, restored.Options, listFilePath)),
        "program, options and list file, in that order");
  // Only an existing full path must be kept; any other program part leaves the search free to pick
  // another file.
  if (files.count(command.Program) && IsFullPath(command.Program)) {
    Check(launch.program == command.Program, "an existing full program path is used as it stands");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> fields = tavrin::fuzz::Fields(tavrin::fuzz::AsText(data, size));
  const std::string originalPath(fields[0]);
  const std::string listFilePath(fields.size() > 1 ? fields[1] : "D:\\mail.dat");
  const std::set<std::string> files(fields.size() > 2 ? fields.begin() + 2 : fields.end(), fields.end());
  std::vector<Launch> launches;
  std::string editorPath = originalPath;
  // A non-empty start value that the code under test must clear or replace.
  std::string commandLine = "stale";

  tavrin::LaunchEditorOnList(editorPath, listFilePath, commandLine, FakeOs(files, launches));

  // kDefaultEditorPath is written back only when the path was empty.
  Check(editorPath == (originalPath.empty() ? std::string(tavrin::kDefaultEditorPath) : originalPath),
        "the editor path changes only from empty to the default");
  CheckLaunch(editorPath, listFilePath, commandLine, files, launches);
  return 0;
}
