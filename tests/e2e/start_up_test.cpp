// Start-up as a user meets it: which files are read or created, what the window
// shows and where it stands, and what a failing file operation leaves behind.
#include <gtest/gtest.h>

#include "driver.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;

constexpr char kCreatedSettings[] = "[Pos]\r\nWidth=200\r\nDown=0\r\nRight=0\r\n[Path]\r\nEmpath=\r\n";

// "ソフト" and "表": the second bytes of "ソ" and "表" have the value of "\".
constexpr char kSo[] = "\x83\x5c";
const std::string kSoft = std::string(kSo) + "\x83\x74\x83\x67";
const std::string kTable = "\x95\x5c";

// A line without "=" and one that begins with "=" both give an empty name; names
// repeat; Shift-JIS names keep their bytes.
const std::string kList =
    "sig=Best regards\r\nnote\r\n=empty name\r\nsig=again\n" + kSoft + "=soft\r" + kTable + "=table\r\n";
const std::vector<std::string> kNames = {"sig", "", "", "sig", kSoft, kTable};

// The place and width the window has when the start-up does not set them.
constexpr LONG kDesignedLeft = 755;
constexpr LONG kDesignedTop = 313;
constexpr LONG kDesignedClientWidth = 201;
constexpr LONG kOuterHeight = 47;

LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }

// A prefix that silently runs in another code page would make every byte check here
// meaningless.
TEST(Environment, RunsInTheShiftJisCodePage) { ASSERT_EQ(GetACP(), 932u); }

TEST(FirstRun, CreatesBothFilesAsksForTheListAndEndsWithoutWritingAgain) {
  const ProgramFolder folder;
  const Process tavrin(folder.ProgramPath(), "");

  const auto box = WaitForMessageBox(tavrin.Id());
  ASSERT_TRUE(box) << "no message box";
  EXPECT_EQ(box->caption, "Tavrin");
  EXPECT_EQ(box->text, "DATファイルを記入して下さい");
  EXPECT_FALSE(box->hasIcon);
  EXPECT_EQ(folder.Read("Tavrin.ini"), kCreatedSettings);
  EXPECT_EQ(folder.Read("tavrin.dat"), "");

  // A close-time write of the editor path would bring the settings file back.
  folder.Remove("Tavrin.ini");
  ASSERT_TRUE(PressOk(box->box));
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  EXPECT_EQ(folder.Read("Tavrin.ini"), std::nullopt);
}

TEST(ListName, ComesFromTheFirstArgumentAndNamesTheListFileAndTheCaption) {
  struct Row {
    const char* name;
    const char* arguments;
    const char* listFile;
    const char* caption;
  };
  const Row rows[] = {
      {"no argument", "", "tavrin.dat", "Tavrin"},
      {"the default name", "tavrin", "tavrin.dat", "Tavrin"},
      {"another name", "mail", "mail.dat", "Tavrin - *mail"},
      {"the default name in upper case", "TAVRIN", "tavrin.dat", "Tavrin - *TAVRIN"},
      {"a quoted name with a blank", "\"my list\"", "my list.dat", "Tavrin - *my list"},
      {"an empty pair of quotes first", "\"\" mail", "mail.dat", "Tavrin - *mail"},
      {"further arguments", "mail other", "mail.dat", "Tavrin - *mail"},
      {"a name ending in .dat", "mail.dat", "mail.dat.dat", "Tavrin - *mail.dat"},
      {"a name with a subfolder", "lists\\mail", "lists\\mail.dat", "Tavrin - *lists\\mail"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kCreatedSettings);
    folder.MakeFolder("lists");
    folder.Write(row.listFile, kList);
    const Process tavrin(folder.ProgramPath(), row.arguments);
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    EXPECT_EQ(picker.Caption(), row.caption);
    EXPECT_EQ(picker.Entries(), kNames);
    EXPECT_EQ(picker.Field(), FieldState{});
    EXPECT_FALSE(picker.Dropped());

    picker.Press(VK_ESCAPE);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  }
}

TEST(Window, TakesItsWidthFromAPresentSettingsFileAndKeepsItsHeight) {
  struct Row {
    const char* name;
    std::optional<std::string> settings;
    std::optional<LONG> outerWidth;  // nothing: the designed width
  };
  const Row rows[] = {
      {"width in the settings", "[Pos]\r\nWidth=300\r\n", 300},
      {"empty settings file", "", 200},
      {"settings file created in this run", std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    if (row.settings) folder.Write("Tavrin.ini", *row.settings);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    const RECT outer = picker.OuterRect();
    if (row.outerWidth) {
      EXPECT_EQ(Width(outer), *row.outerWidth);
    } else {
      EXPECT_EQ(picker.ClientSize().cx, kDesignedClientWidth);
      EXPECT_NE(Width(outer), 200);
    }
    EXPECT_EQ(Height(outer), kOuterHeight);
  }
}

// Nothing of another program is in the foreground here, so the caret point is (0, 0)
// and only the gap of 15 pixels and the offsets place the window.
TEST(Window, StandsAtTheCaretPointMovedDownByTheGapAndTheOffsets) {
  ASSERT_EQ(GetForegroundWindow(), nullptr) << "another window is in the foreground";
  const ProgramFolder folder;
  folder.Write("Tavrin.ini", "[Pos]\r\nWidth=200\r\nDown=-5\r\nRight=20\r\n");
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";

  const RECT outer = picker.OuterRect();
  EXPECT_EQ(outer.left, 20);
  EXPECT_EQ(outer.top, 10);
}

TEST(Window, OpensInTheShowStateTheStartingProgramAskedFor) {
  struct Row {
    const char* name;
    WORD showCommand;
    bool maximised;
    bool minimised;
  };
  const Row rows[] = {
      {"maximised", SW_SHOWMAXIMIZED, true, false},
      {"minimised without activation", SW_SHOWMINNOACTIVE, false, true},
      {"normal", SW_SHOWNORMAL, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "", row.showCommand);
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    EXPECT_EQ(IsZoomed(picker.Window()) != FALSE, row.maximised);
    EXPECT_EQ(IsIconic(picker.Window()) != FALSE, row.minimised);
  }
}

// After the standard error box the window opens in the state reached so far, at its
// designed place, and stays: the deactivation was never bound.
TEST(FailingStartUp, ShowsTheErrorThenOpensTheWindowWhichStays) {
  struct Row {
    const char* name;
    const char* programFolder;
    const char* arguments;
    bool settingsAreAFolder;
    bool listIsAFolder;
    bool holdList;
    std::optional<LONG> outerWidth;  // nothing: the designed width
    std::string (*message)(const ProgramFolder&);
  };
  const auto accessDenied = [](const ProgramFolder&) { return std::string("ファイルへのアクセスが拒否されました."); };
  const auto cannotOpenList = [](const ProgramFolder& folder) {
    return "ファイル " + Utf8(folder.Path("tavrin.dat")) + " は開けません.";
  };
  const auto badFileName = [](const ProgramFolder&) { return std::string("不正なファイル名です."); };
  // Wine's code for a file name longer than the file system takes (2), and one without
  // a message of its own (123: a name a file may not have); a message ending in ")"
  // gets no full stop.
  const auto nameTooLong = [](const ProgramFolder&) { return std::string("ファイルが見つかりません."); };
  const std::string overLongName(300, 'a');
  const auto invalidName = [](const ProgramFolder&) { return std::string("I/O エラー (123)"); };
  const std::string shiftJisFolder = kSoft + "\\" + kTable;
  const Row rows[] = {
      {"a folder named like the settings file", "", "", true, false, false, std::nullopt, accessDenied},
      {"the list file held open by another program", "", "", false, false, true, 300, cannotOpenList},
      {"the same in a Shift-JIS folder", shiftJisFolder.c_str(), "", false, false, true, 300, cannotOpenList},
      {"a list name in a missing folder", "", "nofolder\\x", false, false, false, 300, badFileName},
      {"a folder named like the list file", "", "", false, true, false, 300, accessDenied},
      {"a list file name over the file system's limit", "", overLongName.c_str(), false, false, false, 300, nameTooLong},
      {"a list name a file may not have", "", "a?b", false, false, false, 300, invalidName},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder(row.programFolder);
    if (row.settingsAreAFolder) {
      folder.MakeFolder("Tavrin.ini");
    } else {
      folder.Write("Tavrin.ini", "[Pos]\r\nWidth=300\r\nDown=7\r\nRight=9\r\n[Path]\r\nEmpath=\r\n");
    }
    if (row.listIsAFolder) {
      folder.MakeFolder("tavrin.dat");
    } else {
      folder.Write("tavrin.dat", kList);
    }
    std::optional<HeldFile> heldList;
    if (row.holdList) heldList.emplace(folder.Path("tavrin.dat"), 0);
    const Process tavrin(folder.ProgramPath(), row.arguments);

    const auto box = WaitForMessageBox(tavrin.Id());
    ASSERT_TRUE(box) << "no error box";
    EXPECT_EQ(box->caption, "Tavrin");
    EXPECT_EQ(box->text, row.message(folder));
    EXPECT_TRUE(box->hasIcon);
    ASSERT_TRUE(PressOk(box->box));

    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window after the error";
    const RECT outer = picker.OuterRect();
    EXPECT_EQ(outer.left, kDesignedLeft);
    EXPECT_EQ(outer.top, kDesignedTop);
    if (row.outerWidth) {
      EXPECT_EQ(Width(outer), *row.outerWidth);
    } else {
      EXPECT_EQ(picker.ClientSize().cx, kDesignedClientWidth);
    }
    EXPECT_EQ(picker.Caption(), "Tavrin");
    EXPECT_TRUE(picker.Entries().empty());

    ASSERT_TRUE(picker.Activate());
    const ForeignWindow otherProgram;
    ASSERT_TRUE(otherProgram.Activate());
    picker.Settle();
    EXPECT_TRUE(tavrin.Running()) << "switching to another program closed the window";
    EXPECT_TRUE(picker.Visible());
  }
}

TEST(ApplicationTitle, IsTheProgramFileNameUpToItsFirstDotWithTheRestInLowerCase) {
  struct Row {
    const char* programName;
    const char* title;
  };
  const Row rows[] = {{"TAVRIN.EXE", "Tavrin"}, {"MyPicker.x.exe", "Mypicker"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.programName);
    const ProgramFolder folder("", row.programName);
    const Process tavrin(folder.ProgramPath(), "");
    const auto box = WaitForMessageBox(tavrin.Id());
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(box->caption, row.title);
  }
}

TEST(ProgramFolder, PathsWithShiftJisNamesOrBlanksFindBothFilesBesideTheProgram) {
  struct Row {
    const char* name;
    std::string subFolders;
  };
  const Row rows[] = {
      {"Shift-JIS folder names whose second bytes look like \\", kSoft + "\\" + kTable},
      {"a blank in a folder name", "my tools"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder(row.subFolders);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    EXPECT_EQ(picker.Entries(), kNames);
    EXPECT_EQ(folder.Read("Tavrin.ini"), kCreatedSettings);
  }
}

}  // namespace
}  // namespace tavrin::e2e
