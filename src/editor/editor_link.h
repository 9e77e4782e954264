#pragma once
// What the program sends to the editor: its window classes, the insertion message and
// the launch on the list file (which program, with which command line). Portable.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"
#include "common/types.h"

namespace tavrin {

inline constexpr const char* kEditorMainWindowClass = "EmEditorMainFrame3";
inline constexpr const char* kEditorViewWindowClass = "EmEditorView";
inline constexpr std::string_view kDefaultEditorPath = "C:\\Program Files\\EmEditor\\emeditor.exe";

// The editor path as the user wrote it: a program and, after a quoted program, its
// own options.
template <class Char>
struct BasicEditorCommand {
  std::basic_string<Char> Program;
  std::basic_string<Char> Options;  // empty when there are none
  friend bool operator==(const BasicEditorCommand&, const BasicEditorCommand&) = default;
};
using EditorCommand = BasicEditorCommand<char>;
using Utf16EditorCommand = BasicEditorCommand<char16_t>;

// Every rule below comes in two forms: over UTF-16, which the program uses, and over
// the code page's bytes walked by characters.

// A path that begins with a double quote names the program between the quotes and
// its options after the closing one; any other path is the program, blanks and all.
EditorCommand SplitEditorPath(std::string_view editorPath);
Utf16EditorCommand SplitEditorPath(std::u16string_view editorPath);

// The settings file's read drops a pair of double quotes that encloses the whole
// value: "C:\a b\ee.exe" "/x" arrives as C:\a b\ee.exe" "/x. For a value of that
// shape (its first quote ends a program name and a blank follows) the pair put back;
// nothing for any other value.
std::optional<std::string> RestoreRemovedQuotes(std::string_view editorPath);
std::optional<std::u16string> RestoreRemovedQuotes(std::u16string_view editorPath);

template <class Char>
struct BasicLaunchOs {
  using String = std::basic_string<Char>;
  LeadByteTest isLead;  // the code page's lead bytes; not used over UTF-16
  // True when the path names an existing file that is not a folder.
  std::function<bool(const String& path)> fileExists;
  // The folder of Tavrin's own program file.
  std::function<String()> programFolder;
  // The system's folders of programs, in the order they are searched.
  std::function<std::vector<String>()> systemFolders;
  // The PATH environment variable.
  std::function<String()> pathVariable;
  // CreateProcess with the program named explicitly; the result is not used.
  std::function<void(const String& applicationName, const String& commandLine)> createProcess;
};
using LaunchOs = BasicLaunchOs<char>;
using Utf16LaunchOs = BasicLaunchOs<char16_t>;

// The existing program file that `program` names, as a full path, or nothing; the
// current folder plays no part. A name without a folder is looked for in the program's
// own folder, the system's folders and the full paths of PATH; a relative path is
// taken from the program's own folder. A name without an extension that names no file
// gets ".exe".
std::optional<std::string> ResolveProgram(std::string_view program, const LaunchOs& os);
std::optional<std::u16string> ResolveProgram(std::u16string_view program, const Utf16LaunchOs& os);

// The program, its options when there are any, and the list file path, one blank
// between each; a path that holds a blank or a tab is put in double quotes.
std::string BuildLaunchCommandLine(std::string_view program, std::string_view options, std::string_view listFilePath);
std::u16string BuildLaunchCommandLine(std::u16string_view program, std::u16string_view options,
                                      std::u16string_view listFilePath);

// Sets an empty editorPath to the default, resolves the program (with the quotes that
// the settings file's read removed put back when it resolves only so) and, when it
// exists, starts it on the list file without waiting for it. launchCommandLine holds the
// command line handed over, or is empty when nothing was started.
void LaunchEditorOnList(std::string& editorPath, const std::string& listFilePath, std::string& launchCommandLine,
                        const LaunchOs& os);
void LaunchEditorOnList(std::u16string& editorPath, const std::u16string& listFilePath,
                        std::u16string& launchCommandLine, const Utf16LaunchOs& os);

}  // namespace tavrin
