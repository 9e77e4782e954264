#include "editor/editor_link.h"

namespace tavrin {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kFolderSeparators = "\\/:";

// Blanks and tabs split a command line into words. Looking at single bytes is enough
// here: in the double-byte code pages a second byte is never below 0x40, so a
// blank or a tab byte is always a character of its own.
bool NeedsQuotes(std::string_view path) { return path.find_first_of(kBlanks) != std::string_view::npos; }

std::string AsOneWord(std::string_view path) {
  if (!NeedsQuotes(path)) return std::string(path);
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '"';
  quoted += path;
  quoted += '"';
  return quoted;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasFolder(std::string_view program, LeadByteTest isLead) {
  return FindLastCharOf(program, kFolderSeparators, isLead) != std::string_view::npos;
}

// An extension is a "." in the file's own name, after its last folder separator.
bool HasExtension(std::string_view program, LeadByteTest isLead) {
  const std::size_t last = FindLastCharOf(program, "\\/:.", isLead);
  return last != std::string_view::npos && program[last] == '.';
}

std::optional<std::string> SearchForProgram(const std::string& name, const LaunchOs& os) {
  std::optional<std::string> found = os.searchPath(HasExtension(name, os.isLead) ? name : name + ".exe");
  // The system's search also reports folders of that name.
  if (found && !os.fileExists(*found)) return std::nullopt;
  return found;
}

// The editor path's program resolved, with its options; nothing when no program exists.
std::optional<EditorCommand> ResolveCommand(std::string_view editorPath, const LaunchOs& os) {
  EditorCommand command = SplitEditorPath(editorPath);
  std::optional<std::string> program = ResolveProgram(command.Program, os);
  if (!program) return std::nullopt;
  command.Program = std::move(*program);
  return command;
}

}  // namespace

EditorCommand SplitEditorPath(std::string_view editorPath) {
  if (editorPath.empty() || editorPath.front() != '"') return {std::string(editorPath), {}};
  // A quote is a single byte that is never the second byte of a double-byte character.
  const std::size_t closing = editorPath.find('"', 1);
  if (closing == std::string_view::npos) return {std::string(editorPath.substr(1)), {}};
  return {std::string(editorPath.substr(1, closing - 1)), std::string(TrimBlanks(editorPath.substr(closing + 1)))};
}

std::optional<std::string> RestoreRemovedQuotes(std::string_view editorPath) {
  // No file name holds a double quote, so such a value names no program as it stands.
  const std::size_t quote = editorPath.find('"');
  if (quote == std::string_view::npos || quote == 0 || quote + 1 == editorPath.size()) return std::nullopt;
  if (IsBlank(editorPath[quote - 1]) || !IsBlank(editorPath[quote + 1])) return std::nullopt;
  return '"' + std::string(editorPath) + '"';
}

std::optional<std::string> ResolveProgram(std::string_view program, const LaunchOs& os) {
  if (TrimBlanks(program).empty()) return std::nullopt;
  const std::string name(program);
  if (!HasFolder(name, os.isLead)) return SearchForProgram(name, os);
  if (os.fileExists(name)) return name;
  if (!HasExtension(name, os.isLead) && os.fileExists(name + ".exe")) return name + ".exe";
  return std::nullopt;
}

std::string BuildLaunchCommandLine(std::string_view program, std::string_view options, std::string_view listFilePath) {
  std::string commandLine = AsOneWord(program);
  if (!options.empty()) {
    commandLine += ' ';
    commandLine += options;
  }
  commandLine += ' ';
  commandLine += AsOneWord(listFilePath);
  return commandLine;
}

void LaunchEditorOnList(std::string& editorPath, const std::string& listFilePath, std::string& launchCommandLine,
                        const LaunchOs& os) {
  // Only the value in memory changes; once set, closing the picker leaves the
  // settings file alone.
  if (editorPath.empty()) editorPath = kDefaultEditorPath;
  launchCommandLine.clear();
  // A program that does not exist is never handed to the system: it would split an
  // unquoted path at its blanks and try "C:\Program.exe", and some systems fail badly
  // on over-long names.
  std::optional<EditorCommand> command = ResolveCommand(editorPath, os);
  if (!command) {
    if (const std::optional<std::string> requoted = RestoreRemovedQuotes(editorPath)) {
      command = ResolveCommand(*requoted, os);
    }
  }
  if (!command) return;
  launchCommandLine = BuildLaunchCommandLine(command->Program, command->Options, listFilePath);
  os.createProcess(command->Program, launchCommandLine);
}

}  // namespace tavrin
