// The open picker window under real key presses: completion, Enter, Esc, Ctrl+D,
// and every way the window closes, seen from outside.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver.h"

namespace tavrin::e2e {
namespace {

// A present zero, so comparing it with WaitForExit's optional result fails both when the exit code
// differs and when no exit code comes back at all.
const std::optional<DWORD> kEndedWithZero = 0;

// "Sig" comes before "sample", so "s" completes to the first of them; "mail" has an
// empty snippet text.
constexpr char kList[] = "Sig=Best regards\r\nsample=A sample\r\nmail=\r\n";
// Settings with a [Pos] section and no [Path] section; the closing tests check that this text is
// still the start of the file after the close rewrites it.
constexpr char kSettingsWithoutEditorPath[] = "[Pos]\r\nWidth=200\r\n";
// The exact line pair a close writes when the editor path is absent; HoldsEmptyEditorPath looks
// for it anywhere in the file.
constexpr char kEmptyEditorPathLine[] = "[Path]\r\nEmpath=\r\n";

// False when the file could not be read (an empty optional) as well as when the pair is absent, so
// a close that removed the file also fails.
bool HoldsEmptyEditorPath(const std::optional<std::string>& settings) {
  return settings && settings->find(kEmptyEditorPathLine) != std::string::npos;
}

// In list order "s" first matches "Sig", so the field shows the typed "s" followed by the
// completed "ig", which positions 1 and 3 bracket.
TEST(Typing, CompletesFromTheFirstMatchingEntryAndBackspaceTakesTheCompletionBack) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  // Eventually calls this again on each poll and gives back the last value it read, so a failed
  // comparison prints what the field really held.
  const auto field = [&] { return picker.Field(); };

  picker.Type("s");
  EXPECT_EQ(Eventually(field, FieldState{"sig", 1, 3}), (FieldState{"sig", 1, 3}));
  picker.Type("a");
  // "sa" no longer begins "Sig", so the completion moves to the next entry: two typed characters,
  // then "mple" between positions 2 and 6.
  EXPECT_EQ(Eventually(field, FieldState{"sample", 2, 6}), (FieldState{"sample", 2, 6}));
  picker.Press(VK_BACK);
  // Backspace removes only the completed part, leaving "sa" with both positions at 2 and no new
  // completion.
  EXPECT_EQ(Eventually(field, FieldState{"sa", 2, 2}), (FieldState{"sa", 2, 2}));

  // Characters that match no entry go in at the caret, wherever it stands.
  picker.Type("z");
  EXPECT_EQ(Eventually(field, FieldState{"saz", 3, 3}), (FieldState{"saz", 3, 3}));
  // Home puts the caret at 0, so "x" goes in before "saz" and the caret ends at 1.
  picker.Press(VK_HOME);
  picker.Type("x");
  EXPECT_EQ(Eventually(field, FieldState{"xsaz", 1, 1}), (FieldState{"xsaz", 1, 1}));
}

// An input method may hand a double-byte character over as two ANSI character
// messages; the completion sees one whole character ("ソ" is 83 5C).
TEST(Typing, DoubleByteCharacterArrivingInTwoPiecesCompletesAsOne) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", "\x83\x5C\x81\x5B\x83\x58=source\r\n\x83\x5C\x83\x74\x83\x67=soft\r\n");
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  ASSERT_TRUE(picker.Activate());
  // The handle is taken so that character messages can be posted straight to the edit field
  // instead of coming through the keyboard.
  const HWND field = picker.FieldWindow();
  ASSERT_NE(field, nullptr);

  // The lead byte and the trail byte go in as two separate WM_CHAR messages; the lParam of 1 is a
  // repeat count of one.
  PostMessageA(field, WM_CHAR, 0x83, 1);
  PostMessageA(field, WM_CHAR, 0x5C, 1);
  // Positions 1 and 3 count whole characters, not bytes.
  const FieldState completed{"\x83\x5C\x81\x5B\x83\x58", 1, 3};
  EXPECT_EQ(Eventually([&] { return picker.Field(); }, completed), completed);
}

// An input method's characters arrive as WM_IME_CHAR: in UTF-16 from a Unicode
// sender, as a whole double-byte character from an ANSI one, a surrogate pair as its
// two halves. Each goes through the completion, and into the field once.
TEST(Typing, InputMethodCharactersCompleteAndGoInOnce) {
  const std::string yoroshiku = "\x82\xe6\x82\xeb\x82\xb5\x82\xad";
  struct Row {
    const char* name;
    bool ansi;
    std::vector<WPARAM> units;
    std::wstring text;  // the field's text afterwards
  };
  // The first two rows expect the whole name, the third only the typed character, and the
  // surrogate row one code point built from two messages.
  const Row rows[] = {
      {"UTF-16 unit", false, {0x3088}, L"\u3088\u308d\u3057\u304f"},
      {"whole double-byte character", true, {0x82e6}, L"\u3088\u308d\u3057\u304f"},
      {"character that begins no entry", false, {0x304b}, L"\u304b"},
      {"surrogate pair", false, {0xd840, 0xdc0b}, L"\U0002000B"},
  };
  const ProgramFolder folder;
  folder.Write("tavrin.dat", yoroshiku + "=regards\r\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts a fresh process against the shared folder and list; the Esc at the end of
    // the row ends it before the next row starts.
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    ASSERT_TRUE(picker.Activate());
    const HWND field = picker.FieldWindow();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field, nullptr);

    // Chooses the ANSI or the wide post function per row and posts each unit as its own message.
    for (WPARAM unit : row.units) (row.ansi ? PostMessageA : PostMessageW)(field, WM_IME_CHAR, unit, 1);
    // SentWindowText reads the field as UTF-16, so ANSI and Unicode sends are checked against the
    // same wide string.
    EXPECT_EQ(Eventually([&] { return SentWindowText(field); }, row.text), row.text);
    picker.Settle();
    // A second check after Settle catches a copy of the character that arrives late, which would
    // break "goes in once".
    EXPECT_EQ(SentWindowText(field), row.text);
    picker.Press(VK_ESCAPE);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  }
}

// The arrow keys choose entries and put the whole name into the field.
TEST(Typing, ArrowKeysChooseEntries) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  const auto field = [&] { return picker.Field().text; };

  // From an empty field, Down chooses the first entry and shows the name with the list's own
  // letter case, "Sig", not the lower-case "sig" that typing showed.
  picker.Press(VK_DOWN);
  EXPECT_EQ(Eventually(field, std::string("Sig")), "Sig");
  picker.Press(VK_DOWN);
  EXPECT_EQ(Eventually(field, std::string("sample")), "sample");
  picker.Press(VK_UP);
  EXPECT_EQ(Eventually(field, std::string("Sig")), "Sig");
}

// Every way of closing ends the program with 0, and the close writes the empty
// editor path into a settings file that lacked it.
TEST(Closing, EveryCloseEndsTheProgramAndWritesTheEmptyEditorPath) {
  struct Row {
    const char* name;
    std::function<void(const Picker&)> close;
  };
  // One foreign window serves every row whose close is a change of activation.
  const ForeignWindow otherProgram;
  const auto dropList = [](const Picker& picker, WORD key, unsigned modifiers) {
    picker.Press(key, modifiers);
    // An ASSERT inside the lambda returns only from the lambda; the failure is recorded, but the
    // caller's Esc still runs.
    ASSERT_TRUE(Eventually([&] { return picker.Dropped(); }, true)) << "the list did not open";
  };
  const Row rows[] = {
      {"Esc", [](const Picker& picker) { picker.Press(VK_ESCAPE); }},
      {"Esc with the list opened by F4",
       [&](const Picker& picker) {
         dropList(picker, VK_F4, kNoModifier);
         picker.Press(VK_ESCAPE);
       }},
      {"Esc with the list opened by Alt+Down",
       [&](const Picker& picker) {
         dropList(picker, VK_DOWN, kAlt);
         picker.Press(VK_ESCAPE);
       }},
      {"the close button", [](const Picker& picker) { PostMessageW(picker.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Alt+F4", [](const Picker& picker) { picker.Press(VK_F4, kAlt); }},
      {"a close request", [](const Picker& picker) { PostMessageW(picker.Window(), WM_CLOSE, 0, 0); }},
      {"another program's window activated",
       [&](const Picker& picker) {
         // The picker is activated first, so that bringing the other window forward really takes
         // the activation away from it.
         ASSERT_TRUE(picker.Activate());
         EXPECT_TRUE(otherProgram.Activate());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh folder per row, so every close starts from settings that lack the editor path.
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kSettingsWithoutEditorPath);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    row.close(picker);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    const auto settings = folder.Read("Tavrin.ini");
    EXPECT_TRUE(HoldsEmptyEditorPath(settings)) << settings.value_or("(missing)");
    // rfind with position 0 tests "starts with": the [Pos] lines must stay at the front, with the
    // [Path] pair written after them.
    EXPECT_EQ(settings.value_or("").rfind(kSettingsWithoutEditorPath, 0), 0u) << "the width was lost";
  }
}

TEST(Closing, ActivatingTheEditorClosesThePickerWithoutInserting) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.Type("s");
  // The completion must show first, so that the picker holds text Enter would insert; a record
  // file that stays missing then shows the activation inserted nothing.
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("sig")), "sig");

  // The stand-in editor brings its own window forward as it starts.
  const std::string record = folder.Path("inserted.txt");
  // The editor is given a record file to write insertions into, and it is left running while
  // Tavrin's exit is awaited.
  const Process editor(StandInEditorExe(), "--record \"" + record + "\"");
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  EXPECT_EQ(folder.Read("inserted.txt"), std::nullopt);
}

TEST(Enter, OnANameWithoutSnippetTextChangesNothing) {
  struct Row {
    const char* name;
    const char* list;
    const char* typed;
    const char* shown;
    bool dropList;
  };
  // "q" matches no entry and stays as typed; an empty "typed" sends no keys; the last two rows use
  // an empty list.
  const Row rows[] = {
      {"a name with an empty text", kList, "m", "mail", false},
      {"a name that is not in the list", kList, "q", "q", false},
      {"an empty field and no line for the empty name", kList, "", "", false},
      {"a name with an empty text, list open", kList, "m", "mail", true},
      {"an empty list", "", "s", "s", false},
      {"an empty list, open", "", "", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", row.list);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    picker.Type(row.typed);
    ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string(row.shown)), row.shown);
    if (row.dropList) {
      picker.Press(VK_F4);
      ASSERT_TRUE(Eventually([&] { return picker.Dropped(); }, true)) << "the list did not open";
    }
    picker.Settle();
    // Taken after Settle, so the later comparison sees only what Enter changed.
    const FieldState before = picker.Field();

    picker.Press(VK_RETURN);
    picker.Settle();
    EXPECT_EQ(picker.Field(), before);
    // Enter leaves the list as it was: open stays open, closed stays closed.
    EXPECT_EQ(picker.Dropped(), row.dropList);
    EXPECT_TRUE(tavrin.Running());

    // The window is not closing: Esc still ends it.
    picker.Press(VK_ESCAPE);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  }
}

TEST(Enter, HeldDownAfterASuccessfulEnterInsertsOnce) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const std::string record = folder.Path("inserted.txt");
  // The editor starts first and its main window is awaited, so an editor window exists before the
  // picker starts.
  const Process editor(StandInEditorExe(), "--record \"" + record + "\"");
  ASSERT_TRUE(WaitForTopLevel(editor.Id(), L"EmEditorMainFrame3", true)) << "no editor window";
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";

  picker.Type("s");
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("sig")), "sig");
  // Enter is held long enough to send repeated key-downs after the first; only the first may
  // insert.
  HoldKey(picker.Window(), VK_RETURN, 4);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  EXPECT_EQ(Eventually([&] { return folder.Read("inserted.txt"); }, std::optional<std::string>("Best regards")),
            "Best regards");
  // The 200 ms pause gives a second insertion time to reach the record file.
  Sleep(200);  // a second insertion would have arrived by now
  // Exact equality fails if the text was appended twice.
  EXPECT_EQ(folder.Read("inserted.txt"), "Best regards");
}

TEST(CtrlD, WithOtherModifiersDoesNothing) {
  struct Row {
    const char* name;
    unsigned modifiers;
  };
  // Every row adds Shift or Alt, or drops Ctrl, so none is plain Ctrl+D.
  const Row rows[] = {{"Ctrl+Shift+D", kCtrl | kShift}, {"Ctrl+Alt+D", kCtrl | kAlt}, {"Alt+D", kAlt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    // The recorder is copied into the folder and named as the editor path, so any launch of the
    // editor leaves launch_record.txt behind.
    const std::string recorder = folder.CopyIn(LaunchRecorderExe(), "launch_recorder.exe");
    folder.Write("Tavrin.ini", "[Path]\r\nEmpath=" + recorder + "\r\n");
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    picker.Press('D', row.modifiers);
    // Keys are handled in order: once "z" shows, the key before it has been handled.
    picker.Type("z");
    EXPECT_EQ(Eventually([&] { return picker.Field(); }, FieldState{"z", 1, 1}), (FieldState{"z", 1, 1}));
    EXPECT_TRUE(tavrin.Running());
    // A record file that stays missing means the recorder never ran.
    EXPECT_EQ(folder.Read("launch_record.txt"), std::nullopt) << "the editor was started";
  }
}

TEST(CtrlD, StartsTheEditorOnTheListFileAndClosesWithoutTouchingTheSettings) {
  struct Row {
    const char* name;
    bool editorPathNamesTheRecorder;  // else empty: the default editor, which is not installed
  };
  const Row rows[] = {{"editor path set", true}, {"editor path empty", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    const std::string recorder = folder.CopyIn(LaunchRecorderExe(), "launch_recorder.exe");
    // The row with the path set also carries Width=250; the other row uses the settings that lack
    // the editor path.
    const std::string settings = row.editorPathNamesTheRecorder
                                     ? "[Pos]\r\nWidth=250\r\n[Path]\r\nEmpath=" + recorder + "\r\n"
                                     : std::string(kSettingsWithoutEditorPath);
    folder.Write("Tavrin.ini", settings);
    folder.Write("tavrin.dat", kList);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    picker.Press('D', kCtrl);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    if (row.editorPathNamesTheRecorder) {
      // The expected command line is the recorder's path, one space, then the list file's full
      // path; only the record's first line is compared.
      const std::string commandLine = recorder + " " + folder.Path("tavrin.dat");
      const auto launched = Eventually(
          [&] {
            const auto record = folder.Read("launch_record.txt");
            // While no record exists this reads as an empty string, so Eventually keeps polling.
            return record ? record->substr(0, record->find('\n')) : std::string();
          },
          commandLine);
      EXPECT_EQ(launched, commandLine);
    }
    // Byte-for-byte equality shows that a close by Ctrl+D writes nothing, not even the empty
    // editor path.
    EXPECT_EQ(folder.Read("Tavrin.ini"), settings);
  }
}

// A settings file that can be read but not written: the close fails, shows the error
// and leaves the window open with its keys off, until a later close finds the file
// writable.
TEST(Closing, FailedSettingsWriteKeepsTheWindowOpenWithKeysOffUntilAWriteWorks) {
  struct Row {
    const char* name;
    std::function<void(const Picker&)> closeAgain;
  };
  const ForeignWindow otherProgram;
  const Row rows[] = {
      {"the close button", [](const Picker& picker) { PostMessageW(picker.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Alt+F4", [](const Picker& picker) { picker.Press(VK_F4, kAlt); }},
      {"another program's window activated",
       [&](const Picker& picker) {
         ASSERT_TRUE(picker.Activate());
         EXPECT_TRUE(otherProgram.Activate());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", kSettingsWithoutEditorPath);
    folder.Write("tavrin.dat", kList);
    // Holds Tavrin.ini open with read sharing only, so the program can read the file but not write
    // it.
    HeldFile heldSettings(folder.Path("Tavrin.ini"), FILE_SHARE_READ);
    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";

    picker.Press(VK_ESCAPE);
    const auto box = WaitForMessageBox(tavrin.Id());
    ASSERT_TRUE(box) << "no error box";
    EXPECT_EQ(box->caption, "Tavrin");
    // The expected text is the file's path converted to UTF-8, followed by the program's fixed
    // suffix.
    EXPECT_EQ(box->text, Utf8(folder.Path("Tavrin.ini")) + " に書き込めません.");
    EXPECT_TRUE(box->hasIcon);
    ASSERT_TRUE(PressOk(box->box));

    // With its keys off, the picker ignores both "s" and Esc: the field stays empty and no second
    // box appears.
    picker.Type("s");
    picker.Press(VK_ESCAPE);
    picker.Settle();
    EXPECT_TRUE(tavrin.Running());
    EXPECT_TRUE(picker.Visible());
    EXPECT_EQ(picker.Field(), FieldState{});
    // A wait time of 0 checks once, without waiting.
    EXPECT_FALSE(WaitForMessageBox(tavrin.Id(), 0)) << "a key ran the close again";

    // Releasing the file lets the next write succeed, so the row's close then ends the program.
    heldSettings.Release();
    row.closeAgain(picker);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    EXPECT_TRUE(HoldsEmptyEditorPath(folder.Read("Tavrin.ini")));
  }
}

// At log-off the program agrees to end and ends without its close handler, so the
// settings file is left as it was.
TEST(Closing, EndOfSessionEndsWithoutTheCloseHandler) {
  const ProgramFolder folder;
  folder.Write("Tavrin.ini", kSettingsWithoutEditorPath);
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";

  // Starts at 0, so a send that fails or times out reads as a refusal.
  DWORD_PTR agreed = 0;
  SendMessageTimeoutW(picker.Window(), WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, kDeadlineMs, &agreed);
  EXPECT_TRUE(agreed);
  // A wParam of TRUE says the session really is ending.
  SendMessageTimeoutW(picker.Window(), WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, kDeadlineMs, nullptr);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  // The unchanged file shows that no close handler ran.
  EXPECT_EQ(folder.Read("Tavrin.ini"), kSettingsWithoutEditorPath);
}

}  // namespace
}  // namespace tavrin::e2e
