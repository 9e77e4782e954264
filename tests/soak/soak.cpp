// The soak: N cycles of the main job against one stand-in editor, run by scripts/soak.
// Each cycle starts Tavrin, types a name and presses Enter, then checks that exactly
// the snippet's bytes arrived and that Tavrin ended with code 0. Every 10th cycle
// closes instead, in turn by Esc, by a deactivation and by Ctrl+D (which starts the
// launch recorder). At the end: nothing lost or doubled, no Tavrin left, and the
// settings file byte for byte as written. TAVRIN_SOAK_CYCLES gives N (default 20).
// The list's escapes are on: one snippet has lines and a caret marker, so that its
// two parts must each arrive whole and once, and the Shift-JIS trail bytes that look
// like a backslash must stay as they are.
#include <gtest/gtest.h>
#include <windows.h>
// After <windows.h>, which it needs.
#include <tlhelp32.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../e2e/driver.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
// A hang detector, not a timing: on a loaded machine Ctrl+D's start of another Wine
// process has once taken over the driver's usual 5 seconds.
constexpr DWORD kExitDeadlineMs = 30000;

struct Snippet {
  const char* typed;
  const char* completed;  // the field's text after the completion
  std::string text;       // Shift-JIS bytes
};
// "よろしく", a text with a tab and an "=", and a name that completes from "ad". Names
// are typed without Shift: on a loaded machine Wine has once let a typed capital
// arrive in lower case.
const Snippet kSnippets[] = {
    {"sig", "sig", "\x82\xe6\x82\xeb\x82\xb5\x82\xad"},
    {"ad", "addr", "1-2 x\t=y"},
    {"n5", "n5", "\x83\x5C\x95\x5C;"},
    {"ml", "ml", "Dear Jo,\r\n\r\n\tBest,\r\n"},
};
const std::string kList =
    "sig=\x82\xe6\x82\xeb\x82\xb5\x82\xad\r\naddr=1-2 x\t=y\r\nn5=\x83\x5C\x95\x5C;\r\n"
    "ml=Dear Jo,\\n\\|\\n\\tBest,\\n\r\n";

int Cycles() {
  const char* value = std::getenv("TAVRIN_SOAK_CYCLES");
  return value && std::atoi(value) > 0 ? std::atoi(value) : 20;
}

int CountTavrinProcesses() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  int count = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, L"Tavrin.exe") == 0) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

class SoakEditor {
 public:
  explicit SoakEditor(const std::string& recordPath)
      : process_(StandInEditorExe(), "--text \"soak: \" --caret 6 --record \"" + recordPath + "\"") {
    main_ = WaitForTopLevel(process_.Id(), L"EmEditorMainFrame3", true);
  }
  HWND Main() const { return main_; }

 private:
  Process process_;
  HWND main_ = nullptr;
};

// What a cycle that did not end left behind, for the failure message.
std::string Diagnosis(const Process& tavrin, const Picker& picker, const std::string& launchRecord) {
  std::ostringstream out;
  out << "running " << tavrin.Running() << ", picker visible " << picker.Visible() << ", field " << picker.Field()
      << ", foreground is the picker " << (GetForegroundWindow() == picker.Window()) << ", editor started "
      << testing::ReadFileBytes(launchRecord).has_value();
  if (const auto box = WaitForMessageBox(tavrin.Id(), 0)) out << ", message box: " << box->text;
  return out.str();
}

enum class Close { kEnter, kEsc, kDeactivation, kCtrlD };

Close CloseFor(int cycle) {
  if (cycle % 10 != 9) return Close::kEnter;
  constexpr Close kOthers[] = {Close::kEsc, Close::kDeactivation, Close::kCtrlD};
  return kOthers[(cycle / 10) % 3];
}

// One cycle; gives the bytes that must have arrived in the editor by now.
void RunCycle(int cycle, const ProgramFolder& folder, const SoakEditor& editor, std::string& expected) {
  const Close close = CloseFor(cycle);
  const std::string launchRecord = folder.Path("launch-" + std::to_string(cycle) + ".txt");
  SetEnvironmentVariableA("TAVRIN_RECORD", launchRecord.c_str());
  ASSERT_TRUE(BringToFront(editor.Main()));
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  const Snippet& snippet = kSnippets[cycle % std::size(kSnippets)];
  switch (close) {
    case Close::kEnter:
      picker.Type(snippet.typed);
      ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string(snippet.completed)), snippet.completed);
      picker.Press(VK_RETURN);
      expected += snippet.text;
      break;
    case Close::kEsc:
      picker.Type(snippet.typed);
      picker.Press(VK_ESCAPE);
      break;
    case Close::kDeactivation: {
      // As a user does: the picker is active, then another program's window. A picker
      // that never had the activation has none to lose.
      ASSERT_TRUE(picker.Activate());
      const ForeignWindow other;
      ASSERT_TRUE(other.Activate());
      ASSERT_EQ(tavrin.WaitForExit(kExitDeadlineMs), kEndedWithZero) << Diagnosis(tavrin, picker, launchRecord);
      break;
    }
    case Close::kCtrlD:
      picker.Press('D', kCtrl);
      break;
  }
  ASSERT_EQ(tavrin.WaitForExit(kExitDeadlineMs), kEndedWithZero) << Diagnosis(tavrin, picker, launchRecord);
  EXPECT_EQ(folder.Read("inserted.txt").value_or(""), expected) << "an insertion lost or doubled";
  if (close == Close::kCtrlD) {
    const auto recorded = [&] { return testing::ReadFileBytes(launchRecord).has_value(); };
    EXPECT_TRUE(Eventually(recorded, true)) << "Ctrl+D started no editor";
  }
}

TEST(Soak, CyclesOfTheMainJobLoseNothingAndLeaveNothingBehind) {
  const int cycles = Cycles();
  const ProgramFolder folder;
  const std::string recorder = folder.CopyIn(LaunchRecorderExe(), "recorder.exe");
  const std::string settings =
      "[Pos]\r\nWidth=220\r\nDown=0\r\nRight=0\r\n[Path]\r\nEmpath=" + recorder + "\r\n[List]\r\nEscapes=1\r\n";
  folder.Write("Tavrin.ini", settings);
  folder.Write("tavrin.dat", kList);
  const SoakEditor editor(folder.Path("inserted.txt"));
  ASSERT_TRUE(editor.Main()) << "no editor window";

  std::string expected;
  int cycle = 0;
  for (; cycle < cycles && !HasFailure(); ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    RunCycle(cycle, folder, editor, expected);
  }
  EXPECT_EQ(folder.Read("inserted.txt").value_or(""), expected);
  EXPECT_EQ(CountTavrinProcesses(), 0) << "a Tavrin process is left";
  EXPECT_EQ(folder.Read("Tavrin.ini"), settings);
  std::printf("soak: %d of %d cycles run, %zu bytes inserted\n", cycle, cycles, expected.size());
}

}  // namespace
}  // namespace tavrin::e2e
