// Ctrl+D: Tavrin starts the editor of its settings on the list file. The launch
// recorder stands in for the editor and writes down what it was started with.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/process_environment_win32.h"
#include "driver.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
const std::string kList = "sig=Best regards\r\n";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The lines of the launch recorder's record: the command line, then argv.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(EditorLink, CtrlDStartsTheEditorPathFromTheSettingsOnTheListFile) {
  // The recorder writes its record beside itself.
  ASSERT_TRUE(SetEnvironmentVariableA("TAVRIN_RECORD", nullptr) || GetLastError() == ERROR_ENVVAR_NOT_FOUND);
  for (const char* programFolder : {"tools", "my tools"}) {
    SCOPED_TRACE(programFolder);
    const ProgramFolder folder(programFolder);
    folder.MakeFolder("Em Editor");
    const std::string recorder = folder.CopyIn(LaunchRecorderExe(), "Em Editor\\launch_recorder.exe");
    const std::string settings = "[Pos]\r\nWidth=250\r\n[Path]\r\nEmpath=" + recorder + "\r\n";
    folder.Write("Tavrin.ini", settings);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    picker.Press('D', kCtrl);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    const auto record = [&] { return folder.Read("Em Editor\\launch_record.txt").has_value(); };
    ASSERT_TRUE(Eventually(record, true)) << "the editor was not started";
    const std::vector<std::string> lines = Lines(folder.Read("Em Editor\\launch_record.txt").value_or(""));
    ASSERT_EQ(lines.size(), 3u) << "not two arguments";
    EXPECT_EQ(lines[0].rfind(Quoted(recorder) + " ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], recorder);
    EXPECT_EQ(lines[2], folder.Path("tavrin.dat"));
    EXPECT_EQ(folder.Read("Tavrin.ini"), settings);
  }
}

// The settings file's read drops a pair of quotes around the whole value; an editor
// path that begins with a quoted program and ends with a quoted option still reaches
// the editor as written. And the current folder that Tavrin is started in, often the
// document's, never supplies the editor: neither for a bare name nor a relative path.
TEST(EditorLink, CtrlDTakesTheEditorPathAsWrittenAndNeverFromTheCurrentFolder) {
  ASSERT_TRUE(SetEnvironmentVariableA("TAVRIN_RECORD", nullptr) || GetLastError() == ERROR_ENVVAR_NOT_FOUND);
  struct Row {
    const char* name;
    std::string empath;  // "%" stands for the program's folder
    std::string startedIn;
    std::vector<std::string> options;
  } const rows[] = {
      {"quoted program, quoted option", "\"%Em Editor\\emeditor.exe\" \"/opt\"", "Em Editor", {"/opt"}},
      {"quoted program, options ending in a quoted path",
       "\"%Em Editor\\emeditor.exe\" /mf \"D:\\macros\\m.jsee\"",
       "Em Editor",
       {"/mf", "D:\\macros\\m.jsee"}},
      {"bare name: from PATH", "emeditor", "bin", {}},
      {"relative path: from the program's folder", "Em Editor\\emeditor.exe", "Em Editor", {}},
  };
  const std::string editorFolders[] = {"Em Editor", "bin", "docs", "docs\\Em Editor"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    for (const std::string& editorFolder : editorFolders) {
      folder.MakeFolder(editorFolder);
      folder.CopyIn(LaunchRecorderExe(), editorFolder + "\\emeditor.exe");
    }
    std::string empath = row.empath;
    if (const std::size_t mark = empath.find('%'); mark != std::string::npos) empath.replace(mark, 1, folder.Dir());
    folder.Write("Tavrin.ini", "[Path]\r\nEmpath=" + empath + "\r\n");
    folder.Write("tavrin.dat", kList);
    const testing::PathEnvironment path(folder.Path("bin"));
    const testing::CurrentFolder current(folder.Path("docs"));
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    picker.Press('D', kCtrl);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    // Which of the four copies wrote its record beside itself.
    const auto started = [&] {
      std::string names;
      for (const std::string& editorFolder : editorFolders) {
        if (folder.Read(editorFolder + "\\launch_record.txt")) names += editorFolder + ";";
      }
      return names;
    };
    ASSERT_EQ(Eventually(started, row.startedIn + ";"), row.startedIn + ";");
    std::vector<std::string> expected = {folder.Path(row.startedIn + "\\emeditor.exe")};
    expected.insert(expected.end(), row.options.begin(), row.options.end());
    expected.push_back(folder.Path("tavrin.dat"));
    const std::vector<std::string> lines = Lines(folder.Read(row.startedIn + "\\launch_record.txt").value_or(""));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::vector(lines.begin() + 1, lines.end()), expected) << "started with: " << lines[0];
  }
}

// The default editor is not installed here: nothing starts, and the default path set
// in memory keeps the close from writing the empty editor path.
// An editor path that names no program starts nothing; the picker closes as after a
// launch, quietly, and the settings stay as they were.
TEST(EditorLink, CtrlDWithAnEditorPathNamingNoProgramEndsSilentlyLeavingTheSettingsAlone) {
  ASSERT_EQ(GetFileAttributesA("C:\\Program Files\\EmEditor\\emeditor.exe"), INVALID_FILE_ATTRIBUTES);
  struct Row {
    const char* name;
    std::string settings;
  };
  const Row rows[] = {
      {"no editor path: the default names no installed editor", "[Pos]\r\nWidth=250\r\n"},
      // The profile read cuts the value to 2,047 bytes.
      {"a 3,000-byte value", "[Path]\r\nEmpath=C:\\" + std::string(2997, 'x') + "\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", row.settings);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    picker.Press('D', kCtrl);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    EXPECT_FALSE(WaitForMessageBox(tavrin.Id(), 0)) << "a message box is up";
    EXPECT_EQ(folder.Read("Tavrin.ini"), row.settings);
  }
}

}  // namespace
}  // namespace tavrin::e2e
