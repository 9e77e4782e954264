#include "editor/editor_link.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using tavrin::EditorCommand;

// "ソ" is 83 5C and "表" is 95 5C in Shift-JIS: second bytes with the value of "\",
// which must stay untouched. "　" (81 40) is a full-width blank: no reason to quote.
TEST(EditorLaunch, CommandLineQuotesOnlyPathsThatHoldABlankOrATab) {
  struct Row {
    const char* name;
    std::string program;
    std::string options;
    std::string listFilePath;
    std::string commandLine;
  } const rows[] = {
      {"no blanks: one blank between", "C:\\Tools\\ee.exe", "", "D:\\Tools\\mail.dat",
       "C:\\Tools\\ee.exe D:\\Tools\\mail.dat"},
      {"program with blanks", "C:\\Program Files\\ee.exe", "", "D:\\Tools\\mail.dat",
       "\"C:\\Program Files\\ee.exe\" D:\\Tools\\mail.dat"},
      {"list path with blanks", "C:\\Tools\\ee.exe", "", "D:\\My Tools\\mail.dat",
       "C:\\Tools\\ee.exe \"D:\\My Tools\\mail.dat\""},
      {"options as written, between the two", "C:\\Program Files\\ee.exe", "/r  \"x y\"", "D:\\a b.dat",
       "\"C:\\Program Files\\ee.exe\" /r  \"x y\" \"D:\\a b.dat\""},
      {"a tab splits words too", "C:\\Tools\\ee.exe", "", "D:\\a\tb.dat", "C:\\Tools\\ee.exe \"D:\\a\tb.dat\""},
      {"Shift-JIS with 5C second bytes, no blank", "C:\\\x83\x5C\x83\x74\x83\x67\\ee.exe", "", "D:\\\x95\x5C\\mail.dat",
       "C:\\\x83\x5C\x83\x74\x83\x67\\ee.exe D:\\\x95\x5C\\mail.dat"},
      {"Shift-JIS with a blank", "C:\\Tools\\ee.exe", "", "D:\\\x83\x5C \x95\x5C\\mail.dat",
       "C:\\Tools\\ee.exe \"D:\\\x83\x5C \x95\x5C\\mail.dat\""},
      {"full-width blank is not a separator", "C:\\Tools\\ee.exe", "", "D:\\a\x81\x40z.dat",
       "C:\\Tools\\ee.exe D:\\a\x81\x40z.dat"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tavrin::BuildLaunchCommandLine(row.program, row.options, row.listFilePath), row.commandLine);
  }
}

TEST(EditorLaunch, OnlyAPathThatBeginsWithAQuoteHasOptions) {
  struct Row {
    const char* name;
    std::string editorPath;
    EditorCommand expected;
  } const rows[] = {
      {"plain path with blanks stays whole", "C:\\Program Files\\ee.exe /r", {"C:\\Program Files\\ee.exe /r", ""}},
      {"quoted program with options",
       "\"C:\\Program Files\\ee.exe\" /r /l 3",
       {"C:\\Program Files\\ee.exe", "/r /l 3"}},
      {"blanks around the options dropped", "\"ee.exe\"  \t/r\t ", {"ee.exe", "/r"}},
      {"quoted program alone", "\"C:\\ee.exe\"", {"C:\\ee.exe", ""}},
      {"no closing quote: the rest is the program", "\"C:\\a b\\ee.exe", {"C:\\a b\\ee.exe", ""}},
      {"a quote alone", "\"", {"", ""}},
      {"a quote later on is part of the path", "C:\\ee.exe \"x\"", {"C:\\ee.exe \"x\"", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tavrin::SplitEditorPath(row.editorPath), row.expected);
  }
}

// A small file system: the files that exist, and the folders that the system's
// program search looks in. As on Windows, blanks and dots at a path's end are
// dropped. Each call is logged.
struct FakeSystem {
  std::set<std::string> files;
  std::set<std::string> folders;
  std::vector<std::string> searchFolders = {"C:\\Tools\\"};
  std::vector<std::string> log;
  std::vector<std::pair<std::string, std::string>> launches;

  tavrin::LaunchOs Os() {
    return tavrin::LaunchOs{
        tavrin::IsShiftJisLeadByte,
        [this](const std::string& path) {
          log.push_back("exists " + path);
          return files.count(path.substr(0, path.find_last_not_of(" .") + 1)) > 0;
        },
        [this](const std::string& name) -> std::optional<std::string> {
          log.push_back("search " + name);
          for (const std::string& folder : searchFolders) {
            if (files.count(folder + name) || folders.count(folder + name)) return folder + name;
          }
          return std::nullopt;
        },
        [this](const std::string& app, const std::string& cmd) { launches.emplace_back(app, cmd); },
    };
  }
};

const std::string kLongNoProgram = "C:\\" + std::string(2044, 'x');  // 2,047 bytes, as the profile read cuts it

TEST(EditorLaunch, ResolvesTheProgramLikeTheSystemsSearchButNeverStartsAMissingOne) {
  struct Row {
    const char* name;
    std::string editorPath;
    std::string commandLine;  // empty: nothing started
  } const rows[] = {
      {"empty: the default editor, quoted", "", "\"C:\\Program Files\\EmEditor\\emeditor.exe\" D:\\mail.dat"},
      {"full program path", "C:\\Tools\\ee.exe", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"bare name found by the search", "ee.exe", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"bare name without extension gets .exe", "ee", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"bare name with another extension is searched as it is", "run.bat", "C:\\Tools\\run.bat D:\\mail.dat"},
      {"folder path without extension gets .exe", "C:\\Tools\\ee", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"folder path naming a folder gets .exe", "C:\\Tools\\both", "C:\\Tools\\both.exe D:\\mail.dat"},
      {"relative path", "Tools\\ee.exe", "Tools\\ee.exe D:\\mail.dat"},
      {"quoted program with options", "\"C:\\Program Files\\EmEditor\\emeditor.exe\" /r",
       "\"C:\\Program Files\\EmEditor\\emeditor.exe\" /r D:\\mail.dat"},
      {"quoted bare name with options", "\"ee\" /cp 932", "C:\\Tools\\ee.exe /cp 932 D:\\mail.dat"},
      {"quoted option, its pair removed by the read", "C:\\Program Files\\EmEditor\\emeditor.exe\" \"/opt",
       "\"C:\\Program Files\\EmEditor\\emeditor.exe\" \"/opt\" D:\\mail.dat"},
      {"options ending in a quoted path, pair removed", "C:\\Tools\\ee.exe\" /mf \"D:\\m\\m.jsee",
       "C:\\Tools\\ee.exe /mf \"D:\\m\\m.jsee\" D:\\mail.dat"},
      {"quoted bare name and option, pair removed", "ee\" \"/x", "C:\\Tools\\ee.exe \"/x\" D:\\mail.dat"},
      {"pair removed, but no such program", "C:\\None\\ee.exe\" \"/x", ""},
      {"unquoted path with options names no file", "C:\\Tools\\ee.exe /r", ""},
      {"unquoted path with a quoted option", "C:\\Tools\\ee.exe \"/r\"", ""},
      {"unquoted path with an option in quotes and blanks", "C:\\Tools\\ee.exe \" -x\"", ""},
      {"a quote with no blank after it", "C:\\Tools\\ee.exe\"/r\"", ""},
      {"nothing by that name", "C:\\Tools\\none.exe", ""},
      {"bare name not found", "none", ""},
      {"search finds only a folder", "sub.exe", ""},
      {"never C:\\Program.exe", "C:\\Program Files\\None\\ed.exe", ""},
      {"a 2,047-byte path that names nothing", kLongNoProgram, ""},
      {"a 2,047-byte bare name", std::string(2047, 'n'), ""},
      {"blanks only", "  ", ""},
      {"empty quotes", "\"\" /r", ""},
      {"Shift-JIS folder ending in 5C", "C:\\\x83\x5C\\ee", "C:\\\x83\x5C\\ee.exe D:\\mail.dat"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeSystem system;
    system.files = {"C:\\Program Files\\EmEditor\\emeditor.exe",
                    "C:\\Tools\\ee.exe",
                    "C:\\Tools\\run.bat",
                    "C:\\Tools\\both.exe",
                    "Tools\\ee.exe",
                    "C:\\\x83\x5C\\ee.exe",
                    "C:\\Program.exe"};
    system.folders = {"C:\\Tools\\sub.exe", "C:\\Tools\\both"};
    std::string editorPath = row.editorPath;
    std::string launchCommandLine = "stale";

    tavrin::LaunchEditorOnList(editorPath, "D:\\mail.dat", launchCommandLine, system.Os());

    EXPECT_EQ(launchCommandLine, row.commandLine);
    if (row.commandLine.empty()) {
      EXPECT_TRUE(system.launches.empty());
    } else {
      ASSERT_EQ(system.launches.size(), 1u);
      EXPECT_EQ(system.launches[0].second, row.commandLine);
      EXPECT_EQ(launchCommandLine.rfind(tavrin::BuildLaunchCommandLine(system.launches[0].first, "", ""), 0), 0u)
          << "the program named is the first word of the command line";
    }
    for (const auto& [program, commandLine] : system.launches) {
      EXPECT_TRUE(system.files.count(program)) << "started a program that does not exist: " << program;
    }
    EXPECT_EQ(editorPath, row.editorPath.empty() ? std::string(tavrin::kDefaultEditorPath) : row.editorPath)
        << "an empty path stays set to the default for the rest of the run";
  }
}

// A full path is used as it stands: no search, and no ".exe" added to a file that exists.
TEST(EditorLaunch, AnExistingFullPathIsCheckedOnceAndNotSearched) {
  FakeSystem system;
  system.files = {"C:\\Tools\\ee", "C:\\Tools\\ee.exe"};
  std::string editorPath = "C:\\Tools\\ee";
  std::string launchCommandLine;
  tavrin::LaunchEditorOnList(editorPath, "D:\\mail.dat", launchCommandLine, system.Os());
  EXPECT_EQ(system.log, std::vector<std::string>{"exists C:\\Tools\\ee"});
  EXPECT_EQ(launchCommandLine, "C:\\Tools\\ee D:\\mail.dat");
}

}  // namespace
