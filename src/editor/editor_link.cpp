#include "editor/editor_link.h"

#include <algorithm>

#include "common/text_walk.h"

namespace tavrin {
namespace {

// Each rule is written once over the kind of text: the code page's bytes walked by
// characters, or UTF-16 (the program's own), where a surrogate pair is one character.
template <class Char>
using String = std::basic_string<Char>;
template <class Char>
using View = std::basic_string_view<Char>;

CodePageWalk WalkOf(const LaunchOs& os) { return CodePageWalk{os.isLead}; }
Utf16Walk WalkOf(const Utf16LaunchOs&) { return Utf16Walk{}; }

// Blanks and tabs split a command line into words. Looking at single units is enough:
// in the double-byte code pages a second byte is never below 0x40, and in UTF-16 no
// unit of another character is a blank or a tab.
template <class Char>
bool IsBlank(Char c) {
  return c == Char(' ') || c == Char('\t');
}
template <class Char>
bool IsSeparator(Char c) {
  return c == Char('\\') || c == Char('/');
}
template <class Char>
bool IsDriveLetter(Char c) {
  return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z'));
}
template <class Char>
bool HasDrive(View<Char> path) {
  return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == Char(':');
}

template <class Char>
String<Char> AsOneWord(View<Char> path) {
  if (std::none_of(path.begin(), path.end(), IsBlank<Char>)) return String<Char>(path);
  return Char('"') + String<Char>(path) + Char('"');
}

template <class Char>
View<Char> TrimBlanks(View<Char> text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// "C:\x" or "\\server\share\x": the same file whatever the current folder is.
template <class Char>
bool IsFullyQualified(View<Char> path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
  return HasDrive(path) && path.size() >= 3 && IsSeparator(path[2]);
}

template <class Walk>
bool HasFolder(View<typename Walk::Char> program, const Walk& walk) {
  return FindLastOf(program, "\\/:", walk) != std::string_view::npos;
}

// An extension is a "." in the file's own name, after its last folder separator.
template <class Walk>
bool HasExtension(View<typename Walk::Char> program, const Walk& walk) {
  const std::size_t last = FindLastOf(program, "\\/:.", walk);
  return last != std::string_view::npos && program[last] == '.';
}

// A folder that ends in the second byte 5C of a double-byte character ends in no
// separator, so the characters are walked.
template <class Walk, class Char = typename Walk::Char>
String<Char> InFolder(View<Char> folder, View<Char> name, const Walk& walk) {
  String<Char> path(folder);
  const std::size_t last = FindLastOf(folder, "\\/", walk);
  if (!folder.empty() && last != folder.size() - 1) path += Char('\\');
  path += name;
  return path;
}

// "C:" of "C:\Tools\", "\\server\share" of "\\server\share\Tools\".
template <class Char>
View<Char> RootOf(View<Char> folder) {
  if (HasDrive(folder)) return folder.substr(0, 2);
  std::size_t separators = 0;
  for (std::size_t pos = 0; pos < folder.size(); ++pos) {
    if (IsSeparator(folder[pos]) && ++separators == 4) return folder.substr(0, pos);
  }
  return folder;
}

// The path as the system would take it if the program's own folder were the current
// folder (and every other drive's current folder its root).
template <class Walk, class Char = typename Walk::Char>
String<Char> FromProgramFolder(View<Char> path, View<Char> folder, const Walk& walk) {
  if (IsFullyQualified(path)) return String<Char>(path);
  if (HasDrive(path)) {
    const bool sameDrive = HasDrive(folder) && (path[0] | 0x20) == (folder[0] | 0x20);
    const String<Char> base = sameDrive ? String<Char>(folder) : String<Char>(path.substr(0, 2)) + Char('\\');
    return InFolder(View<Char>(base), path.substr(2), walk);
  }
  if (IsSeparator(path[0])) return String<Char>(RootOf(folder)) + String<Char>(path);
  return InFolder(folder, path, walk);
}

// The program's own folder, the system's folders, then the entries of PATH. A folder
// that is empty or relative would be the current folder or lie below it: it is skipped.
template <class Char>
std::vector<String<Char>> ProgramSearchFolders(const BasicLaunchOs<Char>& os) {
  std::vector<String<Char>> folders{os.programFolder()};
  for (String<Char>& folder : os.systemFolders()) folders.push_back(std::move(folder));
  const String<Char> path = os.pathVariable();
  // ";" is below 0x40, so it is never the second byte of a double-byte character.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(Char(';'), start), path.size());
    folders.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  std::erase_if(folders, [](const String<Char>& folder) { return !IsFullyQualified(View<Char>(folder)); });
  return folders;
}

template <class Char>
std::optional<String<Char>> SearchProgramFolders(const String<Char>& name, const BasicLaunchOs<Char>& os) {
  const String<Char> fileName = HasExtension(View<Char>(name), WalkOf(os)) ? name : name + AsciiText<Char>(".exe");
  for (const String<Char>& folder : ProgramSearchFolders(os)) {
    String<Char> path = InFolder(View<Char>(folder), View<Char>(fileName), WalkOf(os));
    if (os.fileExists(path)) return path;
  }
  return std::nullopt;
}

template <class Char>
std::optional<String<Char>> ExistingProgramFile(const String<Char>& path, const BasicLaunchOs<Char>& os) {
  if (os.fileExists(path)) return path;
  const String<Char> withExtension = path + AsciiText<Char>(".exe");
  if (!HasExtension(View<Char>(path), WalkOf(os)) && os.fileExists(withExtension)) return withExtension;
  return std::nullopt;
}

template <class Char>
BasicEditorCommand<Char> SplitPath(View<Char> editorPath) {
  if (editorPath.empty() || editorPath.front() != Char('"')) return {String<Char>(editorPath), {}};
  // A quote is a single byte that is never the second byte of a double-byte character.
  const std::size_t closing = editorPath.find(Char('"'), 1);
  if (closing == std::string_view::npos) return {String<Char>(editorPath.substr(1)), {}};
  return {String<Char>(editorPath.substr(1, closing - 1)), String<Char>(TrimBlanks(editorPath.substr(closing + 1)))};
}

template <class Char>
std::optional<String<Char>> RestoreQuotes(View<Char> editorPath) {
  // No file name holds a double quote, so such a value names no program as it stands.
  const std::size_t quote = editorPath.find(Char('"'));
  if (quote == std::string_view::npos || quote == 0 || quote + 1 == editorPath.size()) return std::nullopt;
  if (IsBlank(editorPath[quote - 1]) || !IsBlank(editorPath[quote + 1])) return std::nullopt;
  return Char('"') + String<Char>(editorPath) + Char('"');
}

template <class Char>
std::optional<String<Char>> Resolve(View<Char> program, const BasicLaunchOs<Char>& os) {
  if (TrimBlanks(program).empty()) return std::nullopt;
  if (!HasFolder(program, WalkOf(os))) return SearchProgramFolders(String<Char>(program), os);
  const String<Char> folder = os.programFolder();
  const String<Char> path = FromProgramFolder(program, View<Char>(folder), WalkOf(os));
  // A program folder that is not a full path would leave the path to the current folder.
  if (!IsFullyQualified(View<Char>(path))) return std::nullopt;
  return ExistingProgramFile(path, os);
}

template <class Char>
String<Char> BuildCommandLine(View<Char> program, View<Char> options, View<Char> listFilePath) {
  String<Char> commandLine = AsOneWord(program);
  if (!options.empty()) {
    commandLine += Char(' ');
    commandLine += options;
  }
  commandLine += Char(' ');
  commandLine += AsOneWord(listFilePath);
  return commandLine;
}

// The editor path's program resolved, with its options; nothing when no program exists.
template <class Char>
std::optional<BasicEditorCommand<Char>> ResolveCommand(View<Char> editorPath, const BasicLaunchOs<Char>& os) {
  BasicEditorCommand<Char> command = SplitPath(editorPath);
  std::optional<String<Char>> program = Resolve(View<Char>(command.Program), os);
  if (!program) return std::nullopt;
  command.Program = std::move(*program);
  return command;
}

template <class Char>
void Launch(String<Char>& editorPath, const String<Char>& listFilePath, String<Char>& launchCommandLine,
            const BasicLaunchOs<Char>& os) {
  // Only the value in memory changes; once set, closing the picker leaves the
  // settings file alone.
  if (editorPath.empty()) editorPath = AsciiText<Char>(kDefaultEditorPath);
  launchCommandLine.clear();
  // A program that does not exist is never handed to the system: it would split an
  // unquoted path at its blanks and try "C:\Program.exe", and some systems fail badly
  // on over-long names.
  std::optional<BasicEditorCommand<Char>> command = ResolveCommand(View<Char>(editorPath), os);
  if (!command) {
    if (const std::optional<String<Char>> requoted = RestoreQuotes(View<Char>(editorPath))) {
      command = ResolveCommand(View<Char>(*requoted), os);
    }
  }
  if (!command) return;
  launchCommandLine =
      BuildCommandLine(View<Char>(command->Program), View<Char>(command->Options), View<Char>(listFilePath));
  os.createProcess(command->Program, launchCommandLine);
}

}  // namespace

EditorCommand SplitEditorPath(std::string_view editorPath) { return SplitPath(editorPath); }
Utf16EditorCommand SplitEditorPath(std::u16string_view editorPath) { return SplitPath(editorPath); }

std::optional<std::string> RestoreRemovedQuotes(std::string_view editorPath) { return RestoreQuotes(editorPath); }
std::optional<std::u16string> RestoreRemovedQuotes(std::u16string_view editorPath) { return RestoreQuotes(editorPath); }

std::optional<std::string> ResolveProgram(std::string_view program, const LaunchOs& os) { return Resolve(program, os); }
std::optional<std::u16string> ResolveProgram(std::u16string_view program, const Utf16LaunchOs& os) {
  return Resolve(program, os);
}

std::string BuildLaunchCommandLine(std::string_view program, std::string_view options, std::string_view listFilePath) {
  return BuildCommandLine(program, options, listFilePath);
}
std::u16string BuildLaunchCommandLine(std::u16string_view program, std::u16string_view options,
                                      std::u16string_view listFilePath) {
  return BuildCommandLine(program, options, listFilePath);
}

void LaunchEditorOnList(std::string& editorPath, const std::string& listFilePath, std::string& launchCommandLine,
                        const LaunchOs& os) {
  Launch(editorPath, listFilePath, launchCommandLine, os);
}
void LaunchEditorOnList(std::u16string& editorPath, const std::u16string& listFilePath,
                        std::u16string& launchCommandLine, const Utf16LaunchOs& os) {
  Launch(editorPath, listFilePath, launchCommandLine, os);
}

}  // namespace tavrin
