#include "editor/editor_link.h"

#include <algorithm>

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
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool HasDrive(std::string_view path) { return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':'; }

// "C:\x" or "\\server\share\x": the same file whatever the current folder is.
bool IsFullyQualified(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
  return HasDrive(path) && path.size() >= 3 && IsSeparator(path[2]);
}

bool HasFolder(std::string_view program, LeadByteTest isLead) {
  return FindLastCharOf(program, kFolderSeparators, isLead) != std::string_view::npos;
}

// An extension is a "." in the file's own name, after its last folder separator.
bool HasExtension(std::string_view program, LeadByteTest isLead) {
  const std::size_t last = FindLastCharOf(program, "\\/:.", isLead);
  return last != std::string_view::npos && program[last] == '.';
}

// A folder that ends in the second byte 5C of a double-byte character ends in no
// separator, so the characters are walked.
std::string InFolder(std::string_view folder, std::string_view name, LeadByteTest isLead) {
  std::string path(folder);
  const std::size_t last = FindLastCharOf(folder, "\\/", isLead);
  if (!folder.empty() && last != folder.size() - 1) path += '\\';
  path += name;
  return path;
}

// "C:" of "C:\Tools\", "\\server\share" of "\\server\share\Tools\".
std::string_view RootOf(std::string_view folder) {
  if (HasDrive(folder)) return folder.substr(0, 2);
  std::size_t separators = 0;
  for (std::size_t pos = 0; pos < folder.size(); ++pos) {
    if (IsSeparator(folder[pos]) && ++separators == 4) return folder.substr(0, pos);
  }
  return folder;
}

// The path as the system would take it if the program's own folder were the current
// folder (and every other drive's current folder its root).
std::string FromProgramFolder(std::string_view path, std::string_view folder, LeadByteTest isLead) {
  if (IsFullyQualified(path)) return std::string(path);
  if (HasDrive(path)) {
    const bool sameDrive = HasDrive(folder) && (path[0] | 0x20) == (folder[0] | 0x20);
    const std::string base = sameDrive ? std::string(folder) : std::string(path.substr(0, 2)) + '\\';
    return InFolder(base, path.substr(2), isLead);
  }
  if (IsSeparator(path[0])) return std::string(RootOf(folder)) + std::string(path);
  return InFolder(folder, path, isLead);
}

// The program's own folder, the system's folders, then the entries of PATH. A folder
// that is empty or relative would be the current folder or lie below it: it is skipped.
std::vector<std::string> ProgramSearchFolders(const LaunchOs& os) {
  std::vector<std::string> folders{os.programFolder()};
  for (std::string& folder : os.systemFolders()) folders.push_back(std::move(folder));
  const std::string path = os.pathVariable();
  // ";" is below 0x40, so it is never the second byte of a double-byte character.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(';', start), path.size());
    folders.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  std::erase_if(folders, [](const std::string& folder) { return !IsFullyQualified(folder); });
  return folders;
}

std::optional<std::string> SearchProgramFolders(const std::string& name, const LaunchOs& os) {
  const std::string fileName = HasExtension(name, os.isLead) ? name : name + ".exe";
  for (const std::string& folder : ProgramSearchFolders(os)) {
    std::string path = InFolder(folder, fileName, os.isLead);
    if (os.fileExists(path)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> ExistingProgramFile(const std::string& path, const LaunchOs& os) {
  if (os.fileExists(path)) return path;
  if (!HasExtension(path, os.isLead) && os.fileExists(path + ".exe")) return path + ".exe";
  return std::nullopt;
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
  if (!HasFolder(program, os.isLead)) return SearchProgramFolders(std::string(program), os);
  const std::string path = FromProgramFolder(program, os.programFolder(), os.isLead);
  // A program folder that is not a full path would leave the path to the current folder.
  if (!IsFullyQualified(path)) return std::nullopt;
  return ExistingProgramFile(path, os);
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
