// Faults and bad input as a user may meet them: list and settings files that another
// program holds or removes, names with characters that a format function would read,
// paths at the system's limit, and files of random bytes. Each gives the message or
// behaviour it should, with no crash and no file damaged or lost.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "driver.h"
#include "files/snippet_list.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
const std::string kList = "sig=Best regards\r\nnote=100% sure\r\n";
// An editor path is set, so closing writes nothing into the settings file.
const std::string kSettings = "[Pos]\r\nWidth=250\r\n[Path]\r\nEmpath=C:\\none\\ed.exe\r\n";

std::string CannotOpen(const std::string& path) { return "ファイル " + Utf8(path) + " は開けません."; }

// The start-up stops at the error; the window then opens empty and Esc closes it.
void ExpectErrorBoxThenAnEmptyWindow(const Process& tavrin, const std::string& message) {
  const auto box = WaitForMessageBox(tavrin.Id());
  ASSERT_TRUE(box) << "no error box";
  EXPECT_EQ(box->text, message);
  EXPECT_TRUE(box->hasIcon);
  ASSERT_TRUE(PressOk(box->box));
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window after the error";
  EXPECT_EQ(picker.EntryCount(), 0);
  picker.Press(VK_ESCAPE);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
}

TEST(ListFile, HeldForWritingOrGoneBeforeTheReadCannotBeOpened) {
  {
    SCOPED_TRACE("held open for writing by another program");
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kSettings);
    folder.Write("tavrin.dat", kList);
    const HeldFile writer(folder.Path("tavrin.dat"), FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE);
    const Process tavrin(folder.ProgramPath(), "");
    ExpectErrorBoxThenAnEmptyWindow(tavrin, CannotOpen(folder.Path("tavrin.dat")));
    EXPECT_EQ(folder.Read("tavrin.dat"), kList);
    EXPECT_EQ(folder.Read("Tavrin.ini"), kSettings);
  }
  {
    SCOPED_TRACE("removed between the presence test and the read");
    const ProgramFolder folder;
    folder.CopyIn(TavrinListVanishesExe(), "Tavrin.exe");
    folder.Write("Tavrin.ini", kSettings);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    ExpectErrorBoxThenAnEmptyWindow(tavrin, CannotOpen(folder.Path("tavrin.dat")));
    EXPECT_EQ(folder.Read("tavrin.dat"), std::nullopt) << "a list that vanished is not made again";
    EXPECT_EQ(folder.Read("Tavrin.ini"), kSettings);
  }
}

// "%s", "%n" and the like in a path would make a printf-style formatter read or write
// memory that is not there; the messages show them as they are.
TEST(FormatCharacters, InFolderAndListNamesAreShownLiterally) {
  const std::string formats = "100%s%n%d%%x";
  {
    SCOPED_TRACE("program folder and list name, list held open");
    const ProgramFolder folder(formats);
    folder.Write("Tavrin.ini", kSettings);
    const std::string list = formats + ".dat";
    folder.Write(list, kList);
    const HeldFile holder(folder.Path(list), 0);
    const Process tavrin(folder.ProgramPath(), formats);
    ExpectErrorBoxThenAnEmptyWindow(tavrin, CannotOpen(folder.Path(list)));
  }
  {
    SCOPED_TRACE("program folder, settings held at the close");
    const ProgramFolder folder(formats);
    folder.Write("Tavrin.ini", "[Pos]\r\nWidth=250\r\n");
    folder.Write("tavrin.dat", kList);
    HeldFile holder(folder.Path("Tavrin.ini"), FILE_SHARE_READ);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    EXPECT_EQ(picker.Entries(), (std::vector<std::string>{"sig", "note"}));
    picker.Press(VK_ESCAPE);
    const auto box = WaitForMessageBox(tavrin.Id());
    ASSERT_TRUE(box) << "no error box";
    EXPECT_EQ(box->text, Utf8(folder.Path("Tavrin.ini")) + " に書き込めません.");
    ASSERT_TRUE(PressOk(box->box));
    holder.Release();
    PostMessageW(picker.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    EXPECT_EQ(folder.Read("Tavrin.ini"), "[Pos]\r\nWidth=250\r\n[Path]\r\nEmpath=\r\n");
  }
}

// The paths go to the system's UTF-16 file functions, which set the limit: Windows'
// take paths of up to 259 characters (MAX_PATH with its NUL) unless the system
// allows long paths, Wine's take longer ones, up to the file system's 255 bytes for
// one name. Beyond, the system's code is reported and nothing is made.
TEST(PathLimit, ListFilePathsUpToTheLimitWorkAndLongerOnesReportTheSystemsCode) {
  struct Row {
    std::size_t pathBytes;
    bool listPresent;
    bool withinLimit;
  } const rows[] = {{259, true, true}, {259, false, true}, {260, false, true}, {261, false, true}, {400, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.pathBytes) + (row.listPresent ? " bytes, list present" : " bytes, list missing"));
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kSettings);
    const std::size_t fixed = folder.Dir().size() + 4;  // the folder and ".dat"
    ASSERT_LT(fixed, row.pathBytes);
    const std::string listName(row.pathBytes - fixed, 'n');
    const std::string listPath = folder.Path(listName + ".dat");
    ASSERT_EQ(listPath.size(), row.pathBytes);
    if (row.listPresent) folder.Write(listName + ".dat", kList);
    const Process tavrin(folder.ProgramPath(), listName);

    if (row.listPresent) {
      const Picker picker(tavrin.Id());
      ASSERT_TRUE(picker.Found()) << "no picker window";
      EXPECT_EQ(picker.EntryCount(), 2);
      picker.Press(VK_ESCAPE);
      EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    } else if (row.withinLimit) {
      const auto box = WaitForMessageBox(tavrin.Id());
      ASSERT_TRUE(box) << "no message box";
      EXPECT_EQ(box->text, "DATファイルを記入して下さい");
      ASSERT_TRUE(PressOk(box->box));
      EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
      // The test reads through the code page's functions, which stop at 260 bytes.
      if (row.pathBytes <= 260) {
        EXPECT_EQ(folder.Read(listName + ".dat"), "") << "the empty list is made";
      }
    } else {
      // Wine's code for a name longer than the file system takes.
      ExpectErrorBoxThenAnEmptyWindow(tavrin, "ファイルが見つかりません.");
    }
    EXPECT_EQ(folder.Read("Tavrin.ini"), kSettings);
  }
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(generator));
  return bytes;
}

TEST(RandomBytes, MegabyteSettingsAndListFilesOpenThePickerAndStayIntact) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const ProgramFolder folder;
  const std::string settings = RandomBytes(kMegabyte, 1);
  // Without NUL bytes, so that the whole megabyte is cut into lines.
  std::string list = RandomBytes(kMegabyte, 2);
  for (char& c : list) c = c == '\0' ? '=' : c;
  folder.Write("Tavrin.ini", settings);
  folder.Write("tavrin.dat", list);

  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id(), 3 * kDeadlineMs);
  ASSERT_TRUE(picker.Found()) << "no picker window";
  EXPECT_FALSE(WaitForMessageBox(tavrin.Id(), 0)) << "a message box is up";
  const auto lines = static_cast<int>(CutIntoLines(list).Lines.size());
  EXPECT_EQ(Eventually([&] { return picker.EntryCount(); }, lines), lines);
  // Ctrl+D finds no editor and sets the default path, so the close writes nothing.
  picker.Press('D', kCtrl);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  EXPECT_EQ(folder.Read("Tavrin.ini"), settings);
  EXPECT_EQ(folder.Read("tavrin.dat"), list);
}

}  // namespace
}  // namespace tavrin::e2e
