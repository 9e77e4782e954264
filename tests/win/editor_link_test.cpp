#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "../support/ansi_paths_win32.h"
#include "../support/process_environment_win32.h"
#include "../support/temp_folder_win32.h"
#include "../support/tool_path_win32.h"
#include "editor/editor_link_win32.h"

using tavrin::testing::CurrentFolder;
using tavrin::testing::PathEnvironment;
using tavrin::testing::ReadBytes;
using tavrin::testing::TempFolder;

namespace {

struct WindowCloser {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;

tavrin::WinId Id(const UniqueWindow& window) { return reinterpret_cast<tavrin::WinId>(window.get()); }

// The editor's two window classes as the tests make them: a plain main window and,
// as its view, the system's EDIT class under the view's class name.
void RegisterEditorClasses() {
  static const bool registered = [] {
    WNDCLASSEXA view{};
    view.cbSize = sizeof(view);
    GetClassInfoExA(nullptr, "EDIT", &view);
    view.hInstance = GetModuleHandleA(nullptr);
    view.lpszClassName = tavrin::kEditorViewWindowClass;
    WNDCLASSEXA main{};
    main.cbSize = sizeof(main);
    main.lpfnWndProc = DefWindowProcA;
    main.hInstance = GetModuleHandleA(nullptr);
    main.lpszClassName = tavrin::kEditorMainWindowClass;
    return RegisterClassExA(&view) != 0 && RegisterClassExA(&main) != 0;
  }();
  ASSERT_TRUE(registered);
}

UniqueWindow MakeWindow(const char* windowClass, HWND parent, const char* text = "") {
  const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE | ES_MULTILINE : WS_OVERLAPPEDWINDOW;
  return UniqueWindow(CreateWindowExA(0, windowClass, text, style, 10, 10, 300, 200, parent, nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
}

std::string WindowText(const UniqueWindow& window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window.get())) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window.get(), text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

// These tests see every window of the Wine server, so an editor window that another
// program shows at the same time can stand in the way of the "none" cases.
TEST(FindEditorWindows, FindsOnlyAViewThatIsADirectChildOfTheMainWindow) {
  RegisterEditorClasses();
  const UniqueWindow main = MakeWindow(tavrin::kEditorMainWindowClass, nullptr);
  const UniqueWindow plain = MakeWindow("STATIC", main.get());
  const UniqueWindow nestedView = MakeWindow(tavrin::kEditorViewWindowClass, plain.get());
  tavrin::EditorWindows found = tavrin::FindEditorWindows();
  EXPECT_EQ(found.Main, Id(main));
  EXPECT_EQ(found.View, 0u) << "a view below another child is not the editor's view";

  const UniqueWindow view = MakeWindow(tavrin::kEditorViewWindowClass, main.get());
  found = tavrin::FindEditorWindows();
  EXPECT_EQ(found.Main, Id(main));
  EXPECT_EQ(found.View, Id(view));
}

TEST(FindEditorWindows, WithoutAMainWindowLooksForATopLevelView) {
  RegisterEditorClasses();
  tavrin::EditorWindows found = tavrin::FindEditorWindows();
  EXPECT_EQ(found.Main, 0u);
  EXPECT_EQ(found.View, 0u);
  tavrin::InsertIntoEditor(found.View, "goes nowhere");

  const UniqueWindow topLevelView = MakeWindow(tavrin::kEditorViewWindowClass, nullptr);
  found = tavrin::FindEditorWindows();
  EXPECT_EQ(found.Main, 0u);
  EXPECT_EQ(found.View, Id(topLevelView));
}

// "ソ" and "表" (83 5C, 95 5C) carry the byte of "\" as their second byte.
TEST(InsertIntoEditor, ReplacesTheSelectionWithTheBytesAsGiven) {
  struct Row {
    const char* name;
    int selectionStart;
    int selectionEnd;
    std::string text;
    std::string expected;
  } const rows[] = {
      {"selection replaced", 2, 4, "XY", "abXYef"},
      {"no selection: inserted at the caret", 3, 3, "XY", "abcXYdef"},
      {"Shift-JIS bytes unchanged", 6, 6, "\x83\x5C\x95\x5C \\n", "abcdef\x83\x5C\x95\x5C \\n"},
  };
  RegisterEditorClasses();
  const UniqueWindow main = MakeWindow(tavrin::kEditorMainWindowClass, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const UniqueWindow view = MakeWindow(tavrin::kEditorViewWindowClass, main.get(), "abcdef");
    SendMessageA(view.get(), EM_SETSEL, row.selectionStart, row.selectionEnd);
    tavrin::InsertIntoEditor(Id(view), row.text);
    EXPECT_EQ(WindowText(view), row.expected);
  }
}

namespace {

std::string LaunchRecorderPath() { return tavrin::testing::ToolPath("launch_recorder.exe"); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The recorder's lines: its command line, then argv as its C runtime split it.
// The record can be seen a moment before it can be read: the recorder's rename
// still holds it open for deletion, so the wait is for a read that succeeds.
std::vector<std::string> AwaitRecord(const std::string& path) {
  for (int waited = 0; waited < 10000; waited += 50) {
    if (const auto record = tavrin::testing::ReadFileBytes(path)) return Lines(*record);
    Sleep(50);
  }
  return Lines(ReadBytes(path));
}

// The launch with code-page paths, through the program's UTF-16 one.
void LaunchEditorOnList(std::string& editorPath, const std::string& listFilePath, std::string& launchCommandLine) {
  using tavrin::testing::Ansi;
  using tavrin::testing::Utf16;
  std::u16string editor = Utf16(editorPath);
  std::u16string commandLine = Utf16(launchCommandLine);
  tavrin::LaunchEditorOnList(editor, Utf16(listFilePath), commandLine, tavrin::DesktopLaunchOs());
  editorPath = Ansi(editor);
  launchCommandLine = Ansi(commandLine);
}

class RecordEnvironment {
 public:
  explicit RecordEnvironment(const std::string& path) { SetEnvironmentVariableA("TAVRIN_RECORD", path.c_str()); }
  ~RecordEnvironment() { SetEnvironmentVariableA("TAVRIN_RECORD", nullptr); }
};

}  // namespace

// "ソ" (83 5C) ends in the byte of "\"; the editor must still get both paths whole.
TEST(LaunchEditorOnList, EditorGetsItsOwnPathAndTheListFileAsOneArgumentEach) {
  struct Row {
    const char* name;
    const char* editorFolder;  // beside the recorder in the build tree when empty
    const char* editorFile;
    const char* listFolder;
  } const rows[] = {
      {"paths without blanks", "", "", "lists"},
      {"paths with blanks", "editor folder", "launch recorder.exe", "my lists"},
      {"Shift-JIS paths", "\x83\x5C\x83\x74\x83\x67", "\x95\x5C.exe", "\x83\x81\x83\x82 \x95\x5C"},
  };
  const std::string recorder = LaunchRecorderPath();
  ASSERT_NE(GetFileAttributesA(recorder.c_str()), INVALID_FILE_ATTRIBUTES) << recorder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TempFolder temp;
    std::string editorPath = recorder;
    if (*row.editorFolder != '\0') {
      ASSERT_TRUE(CreateDirectoryA((temp / row.editorFolder).c_str(), nullptr));
      editorPath = temp / row.editorFolder + "\\" + row.editorFile;
      ASSERT_TRUE(CopyFileA(recorder.c_str(), editorPath.c_str(), FALSE)) << GetLastError();
    }
    const std::string listFilePath = temp / row.listFolder + "\\mail.dat";
    const std::string recordPath = temp / "record.txt";
    const RecordEnvironment environment(recordPath);
    std::string launchCommandLine;

    LaunchEditorOnList(editorPath, listFilePath, launchCommandLine);

    const std::vector<std::string> expected = {launchCommandLine, editorPath, listFilePath};
    EXPECT_EQ(AwaitRecord(recordPath), expected);
  }
}

// A bare name found on PATH, or a full path without its ".exe", starts the program
// found; a quoted program takes the words after it as its options.
TEST(LaunchEditorOnList, FindsTheProgramOnPathAndTakesTheOptionsAfterAQuotedOne) {
  struct Row {
    const char* name;
    const char* editorPath;  // "%" stands for the folder that holds ed.exe
    std::vector<std::string> options;
  } const rows[] = {
      {"bare name on PATH", "ed.exe", {}},
      {"bare name without extension", "ed", {}},
      {"folder path without extension", "%\\ed", {}},
      {"quoted path with options", "\"%\\ed.exe\" -r \"two words\"", {"-r", "two words"}},
      {"quoted bare name with options", "\"ed\" -r", {"-r"}},
  };
  const TempFolder temp;
  const std::string folder = temp / "bin dir";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string program = folder + "\\ed.exe";
  ASSERT_TRUE(CopyFileA(LaunchRecorderPath().c_str(), program.c_str(), FALSE)) << GetLastError();
  const PathEnvironment path(folder);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string editorPath = row.editorPath;
    if (const std::size_t mark = editorPath.find('%'); mark != std::string::npos) editorPath.replace(mark, 1, folder);
    const std::string recordPath = temp / "record.txt";
    DeleteFileA(recordPath.c_str());
    const RecordEnvironment environment(recordPath);
    const std::string listFilePath = temp / "mail.dat";
    std::string launchCommandLine;

    LaunchEditorOnList(editorPath, listFilePath, launchCommandLine);

    std::vector<std::string> expected = {launchCommandLine, program};
    expected.insert(expected.end(), row.options.begin(), row.options.end());
    expected.push_back(listFilePath);
    EXPECT_EQ(AwaitRecord(recordPath), expected);
  }
}

// The hazard of an unquoted, unnamed program: the system would try the path up to
// its first blank as a program ("C:\Program.exe" for the default editor path). And a
// program name of 2,047 bytes (the longest value the profile read gives) must not
// reach the system at all: Wine's CreateProcessA crashes its caller on it.
TEST(LaunchEditorOnList, MissingEditorStartsNothingElse) {
  const TempFolder temp;
  ASSERT_TRUE(CopyFileA(LaunchRecorderPath().c_str(), (temp / "no.exe").c_str(), FALSE));
  const std::string recordPath = temp / "record.txt";
  const RecordEnvironment environment(recordPath);
  const PathEnvironment path(temp.Path());
  const std::string editorPaths[] = {
      temp / "no editor.exe",
      temp / "no editor",
      "no editor",
      temp / std::string(2047 - temp.Path().size() - 1, 'x'),
      std::string(2047, 'x'),
      "\"" + temp / "no editor.exe\" -r",
  };
  for (const std::string& editorPathValue : editorPaths) {
    std::string editorPath = editorPathValue;
    std::string launchCommandLine = "stale";
    LaunchEditorOnList(editorPath, temp / "mail.dat", launchCommandLine);
    EXPECT_EQ(launchCommandLine, "") << editorPathValue.substr(0, 80);
  }

  Sleep(1500);  // the launches above record within a few hundred milliseconds
  EXPECT_EQ(ReadBytes(recordPath), "(missing)");
}

// The editor starts Tavrin in a folder of its choosing, often the document's: nothing
// there or below it is taken for the editor. A bare name is looked for in Tavrin's own
// folder, the system's folders and the full paths of PATH; a relative path is taken
// from Tavrin's own folder.
TEST(ResolveProgram, LooksInTheProgramsAndTheSystemsFoldersAndPathButNeverInTheCurrentFolder) {
  const TempFolder temp;
  for (const char* folder : {"docs", "docs\\sub", "bin"})
    ASSERT_TRUE(CreateDirectoryA((temp / folder).c_str(), nullptr));
  for (const char* file : {"docs\\ed.exe", "docs\\sub\\ed.exe", "docs\\decoy.exe", "bin\\ed.exe"}) {
    tavrin::testing::WriteBytes(temp / file, "MZ");
  }
  const PathEnvironment path(".;;sub;" + temp / "bin");
  const CurrentFolder current(temp / "docs");
  char self[MAX_PATH] = {};
  const std::string ownProgram(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
  char systemFolder[MAX_PATH] = {};
  const std::string notepad = std::string(systemFolder, GetSystemDirectoryA(systemFolder, MAX_PATH)) + "\\notepad.exe";
  ASSERT_NE(GetFileAttributesA(notepad.c_str()), INVALID_FILE_ATTRIBUTES) << notepad;

  struct Row {
    const char* program;
    std::string expected;  // empty: none
  } const rows[] = {
      {"ed", temp / "bin\\ed.exe"},
      {"ED.EXE", temp / "bin\\ED.EXE"},
      {"notepad", notepad},
      {"win_tests", ownProgram},
      {"decoy", ""},
      {"sub\\ed.exe", ""},
      {".\\decoy.exe", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    const std::optional<std::u16string> found =
        tavrin::ResolveProgram(tavrin::testing::Utf16(row.program), tavrin::DesktopLaunchOs());
    EXPECT_EQ(tavrin::testing::Ansi(found.value_or(u"")), row.expected);
  }
}
