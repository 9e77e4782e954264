#include "editor/editor_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Launch {
  std::string applicationName;
  std::string commandLine;
};

struct Row {
  const char* name;
  std::string editorPath;
  std::string listFilePath;
  std::string commandLine;
};

}  // namespace

// "ソ" is 83 5C and "表" is 95 5C in Shift-JIS: second bytes with the value of "\",
// which must stay untouched. "　" (81 40) is a full-width blank: no reason to quote.
TEST(EditorLaunch, CommandLineQuotesOnlyPathsThatHoldABlankOrATab) {
  const Row rows[] = {
      {"no blanks: as before, one blank between", "C:\\Tools\\ee.exe", "D:\\Tools\\mail.dat",
       "C:\\Tools\\ee.exe D:\\Tools\\mail.dat"},
      {"editor path with blanks", "C:\\Program Files\\ee.exe", "D:\\Tools\\mail.dat",
       "\"C:\\Program Files\\ee.exe\" D:\\Tools\\mail.dat"},
      {"list path with blanks", "C:\\Tools\\ee.exe", "D:\\My Tools\\mail.dat",
       "C:\\Tools\\ee.exe \"D:\\My Tools\\mail.dat\""},
      {"both with blanks", "C:\\Program Files\\ee.exe", "D:\\My Tools\\a b.dat",
       "\"C:\\Program Files\\ee.exe\" \"D:\\My Tools\\a b.dat\""},
      {"a tab splits words too", "C:\\Tools\\ee.exe", "D:\\a\tb.dat", "C:\\Tools\\ee.exe \"D:\\a\tb.dat\""},
      {"Shift-JIS with 5C second bytes, no blank", "C:\\\x83\x5C\x83\x74\x83\x67\\ee.exe", "D:\\\x95\x5C\\mail.dat",
       "C:\\\x83\x5C\x83\x74\x83\x67\\ee.exe D:\\\x95\x5C\\mail.dat"},
      {"Shift-JIS with a blank", "C:\\Tools\\ee.exe", "D:\\\x83\x5C \x95\x5C\\mail.dat",
       "C:\\Tools\\ee.exe \"D:\\\x83\x5C \x95\x5C\\mail.dat\""},
      {"full-width blank is not a separator", "C:\\Tools\\ee.exe", "D:\\a\x81\x40z.dat",
       "C:\\Tools\\ee.exe D:\\a\x81\x40z.dat"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tavrin::BuildLaunchCommandLine(row.editorPath, row.listFilePath), row.commandLine);
  }
}

TEST(EditorLaunch, StartsTheNamedProgramOnceWithTheCommandLine) {
  const Row rows[] = {
      {"empty path: the default editor, quoted", "", "D:\\Tools\\mail.dat",
       "\"C:\\Program Files\\EmEditor\\emeditor.exe\" D:\\Tools\\mail.dat"},
      {"path from the settings", "C:\\Tools\\ee.exe", "D:\\Tools\\mail.dat", "C:\\Tools\\ee.exe D:\\Tools\\mail.dat"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Launch> launches;
    const tavrin::LaunchOs os{[&](const std::string& app, const std::string& cmd) { launches.push_back({app, cmd}); }};
    std::string editorPath = row.editorPath;
    std::string launchCommandLine = "stale";

    tavrin::LaunchEditorOnList(editorPath, row.listFilePath, launchCommandLine, os);

    const std::string expectedEditor =
        row.editorPath.empty() ? "C:\\Program Files\\EmEditor\\emeditor.exe" : row.editorPath;
    EXPECT_EQ(editorPath, expectedEditor) << "an empty path stays set to the default for the rest of the run";
    EXPECT_EQ(launchCommandLine, row.commandLine);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].applicationName, expectedEditor);
    EXPECT_EQ(launches[0].commandLine, row.commandLine);
  }
}
