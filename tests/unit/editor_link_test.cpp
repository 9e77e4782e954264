/*
 * Tests how the editor is started on the list file: splitting a configured editor path into
 * program and options, building the quoted command line, and resolving the program without ever
 * looking in the current folder. LaunchEditorOnList receives a LaunchOs table of callbacks.
 * FakeSystem fills that table from a set of existing files, fixed folders and a PATH value; it
 * logs each file query and records each launch instead of starting anything. The checks compare
 * the command line written back, the program started, and every path that was asked about.
 */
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

// A small file system seen through the launch's port table: the files that exist, and
// a current folder D:\Docs\ that a path which is not a full one would reach. As on
// Windows, blanks and dots at a path's end are dropped. Each question is logged.
struct FakeSystem {
  std::set<std::string> files;
  std::string programFolder = "C:\\Tavrin\\";
  // PATH holds an empty item, relative items, a rooted item without a drive, and a folder whose
  // name ends in a 5C byte. The log check requires that only full paths are ever asked about, so
  // the items that are not full must be skipped.
  std::string pathVariable = "C:\\Tools;;relative;.;\\Docs;C:\\\x95\x5C";
  std::vector<std::string> log;
  // Each started program with its command line, in order.
  std::vector<std::pair<std::string, std::string>> launches;

  // A path is full only with a drive letter, a colon and a backslash, or as a network path opening
  // with two backslashes. C:tools and \Apps do not count.
  static bool IsFullPath(const std::string& path) {
    return path.rfind("\\\\", 0) == 0 || (path.size() >= 3 && path[1] == ':' && path[2] == '\\');
  }

  tavrin::LaunchOs Os() {
    return tavrin::LaunchOs{
        tavrin::IsShiftJisLeadByte,
        [this](const std::string& path) {
          log.push_back(path);
          // Trailing blanks and dots are cut before the lookup. For an all-blank path,
          // find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an empty name.
          const std::string name = path.substr(0, path.find_last_not_of(" .") + 1);
          // A name that is not full is looked up under D:\Docs\, so such a query can succeed only
          // through the current folder's files.
          return files.count(IsFullPath(name) ? name : "D:\\Docs\\" + name) > 0;
        },
        [this] { return programFolder; },
        [] {
          // The system folders come in this order. The notepad row expects the first of them to
          // win over PATH.
          return std::vector<std::string>{"C:\\Windows\\system32", "C:\\Windows"};
        },
        [this] { return pathVariable; },
        [this](const std::string& app, const std::string& cmd) { launches.emplace_back(app, cmd); },
    };
  }
};

const std::string kLongNoProgram = "C:\\" + std::string(2044, 'x');  // 2,047 bytes, as the profile read cuts it

TEST(EditorLaunch, ResolvesTheProgramWithoutTheCurrentFolderAndNeverStartsAMissingOne) {
  struct Row {
    const char* name;
    std::string editorPath;
    std::string commandLine;  // empty: nothing started
  } const rows[] = {
      {"empty: the default editor, quoted", "", "\"C:\\Program Files\\EmEditor\\emeditor.exe\" D:\\mail.dat"},
      {"full program path", "C:\\Tools\\ee.exe", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"bare name on PATH", "ee.exe", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"bare name without extension gets .exe", "ee", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"bare name with another extension is searched as it is", "run.bat", "C:\\Tools\\run.bat D:\\mail.dat"},
      {"bare name: the program's own folder first", "own", "C:\\Tavrin\\own.exe D:\\mail.dat"},
      {"bare name: the system's folders before PATH", "notepad", "C:\\Windows\\system32\\notepad.exe D:\\mail.dat"},
      {"bare name in a PATH folder ending in 5C", "hyo", "C:\\\x95\x5C\\hyo.exe D:\\mail.dat"},
      {"bare name only in the current folder", "decoy", ""},
      {"folder path without extension gets .exe", "C:\\Tools\\ee", "C:\\Tools\\ee.exe D:\\mail.dat"},
      {"folder path naming a folder gets .exe", "C:\\Tools\\both", "C:\\Tools\\both.exe D:\\mail.dat"},
      {"relative path from the program's folder", "tools\\ee.exe", "C:\\Tavrin\\tools\\ee.exe D:\\mail.dat"},
      {"relative path with slashes", "tools/ee", "C:\\Tavrin\\tools/ee.exe D:\\mail.dat"},
      {"relative path only in the current folder", "docs\\ee.exe", ""},
      {"path from the root of the program's drive", "\\Apps\\ee.exe", "C:\\Apps\\ee.exe D:\\mail.dat"},
      {"the program's drive, no root", "C:tools\\ee.exe", "C:\\Tavrin\\tools\\ee.exe D:\\mail.dat"},
      {"another drive, no root", "E:ee", "E:\\ee.exe D:\\mail.dat"},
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
    system.files = {"C:\\Program Files\\EmEditor\\emeditor.exe", "C:\\Tools\\ee.exe", "C:\\Tools\\run.bat",
                    "C:\\Tools\\both.exe", "C:\\Tools\\own.exe", "C:\\Tools\\notepad.exe", "C:\\Tavrin\\own.exe",
                    "C:\\Tavrin\\tools\\ee.exe", "C:\\Tavrin\\tools/ee.exe", "C:\\Windows\\system32\\notepad.exe",
                    "C:\\Windows\\notepad.exe", "C:\\\x95\x5C\\hyo.exe", "C:\\Apps\\ee.exe", "E:\\ee.exe",
                    "C:\\\x83\x5C\\ee.exe", "C:\\Program.exe",
                    // The current folder's own, and what a path relative to it reaches.
                    "D:\\Docs\\decoy.exe", "D:\\Docs\\docs\\ee.exe", "D:\\Docs\\relative\\decoy.exe",
                    "D:\\Docs\\.\\decoy.exe", "D:\\Docs\\\\Docs\\decoy.exe"};
    std::string editorPath = row.editorPath;
    // Starts non-empty, so the rows that start nothing also prove the call clears it.
    std::string launchCommandLine = "stale";

    // editorPath is passed by reference; the check at the end shows an empty one is rewritten.
    tavrin::LaunchEditorOnList(editorPath, "D:\\mail.dat", launchCommandLine, system.Os());

    EXPECT_EQ(launchCommandLine, row.commandLine);
    if (row.commandLine.empty()) {
      EXPECT_TRUE(system.launches.empty());
    } else {
      ASSERT_EQ(system.launches.size(), 1u);
      EXPECT_EQ(system.launches[0].second, row.commandLine);
      // The started program rendered alone must be a prefix of the command line, whether it is
      // written quoted or plain.
      EXPECT_EQ(launchCommandLine.rfind(tavrin::BuildLaunchCommandLine(system.launches[0].first, "", ""), 0), 0u)
          << "the program named is the first word of the command line";
    }
    for (const auto& [program, commandLine] : system.launches) {
      // Every started program must be one of the listed files, under the exact name it was
      // launched with.
      EXPECT_TRUE(system.files.count(program)) << "started a program that does not exist: " << program;
    }
    for (const std::string& asked : system.log) {
      // Every query must be a full path, so nothing under the current folder could have been
      // reached.
      EXPECT_TRUE(FakeSystem::IsFullPath(asked)) << "asked about a path in the current folder: " << asked;
    }
    EXPECT_EQ(editorPath, row.editorPath.empty() ? std::string(tavrin::kDefaultEditorPath) : row.editorPath)
        << "an empty path stays set to the default for the rest of the run";
  }
}

TEST(EditorLaunch, APathFromTheRootTakesTheRootOfTheProgramsFolder) {
  struct Row {
    const char* name;
    std::string programFolder;
    std::string program;  // started for "\Apps\ee.exe"
  } const rows[] = {
      {"a drive", "c:\\Tavrin\\", "c:\\Apps\\ee.exe"},
      {"a network share", "\\\\srv\\share\\Tavrin\\", "\\\\srv\\share\\Apps\\ee.exe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeSystem system;
    system.programFolder = row.programFolder;
    system.files = {row.program};
    std::string editorPath = "\\Apps\\ee.exe";
    std::string launchCommandLine;
    tavrin::LaunchEditorOnList(editorPath, "D:\\mail.dat", launchCommandLine, system.Os());
    EXPECT_EQ(launchCommandLine, row.program + " D:\\mail.dat");
  }
}

// A full path is used as it stands: no search, and no ".exe" added to a file that exists.
TEST(EditorLaunch, AnExistingFullPathIsCheckedOnceAndNotSearched) {
  FakeSystem system;
  // Both the path as given and its .exe form exist. The log proves exactly one query, for the path
  // as given, and none with .exe added.
  system.files = {"C:\\Tools\\ee", "C:\\Tools\\ee.exe"};
  std::string editorPath = "C:\\Tools\\ee";
  std::string launchCommandLine;
  tavrin::LaunchEditorOnList(editorPath, "D:\\mail.dat", launchCommandLine, system.Os());
  EXPECT_EQ(system.log, std::vector<std::string>{"C:\\Tools\\ee"});
  EXPECT_EQ(launchCommandLine, "C:\\Tools\\ee D:\\mail.dat");
}

}  // namespace
