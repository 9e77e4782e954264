// The i686 Tavrin.exe as shipped, end to end, in few program starts: written for
// scripts/smoke-i686-emulated, which runs it under Wine's 32-bit side through user-mode
// emulation, where each start costs far more than natively. One stand-in editor
// serves both runs of Tavrin: Enter inserts the snippet's exact bytes, Esc inserts
// nothing. The version information is read back by tests/win/version_info_test.cpp,
// built into this program too.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "driver.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
// "よろしくお願いします" in Shift-JIS: double-byte text must arrive byte for byte.
const std::string kRegards = "\x82\xe6\x82\xeb\x82\xb5\x82\xad\x82\xa8\x8a\xe8\x82\xa2\x82\xb5\x82\xdc\x82\xb7";

class Smoke : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->Write("tavrin.dat", "sig=" + kRegards + "\r\naddr=Tokyo\r\n");
    editor_ = std::make_unique<Process>(StandInEditorExe(), "--text \"Dear Hanako, \" --caret 13 --record \"" +
                                                                folder_->Path("inserted.txt") + "\"");
    editorWindow_ = WaitForTopLevel(editor_->Id(), L"EmEditorMainFrame3", true);
  }
  static void TearDownTestSuite() {
    editor_.reset();
    folder_.reset();
  }

  // Starts Tavrin with the editor in front and gives its picker.
  static void StartUnderTheCaret(std::optional<Process>& tavrin, std::optional<Picker>& picker) {
    ASSERT_NE(editorWindow_, nullptr) << "no editor window";
    ASSERT_TRUE(BringToFront(editorWindow_));
    tavrin.emplace(folder_->ProgramPath(), "");
    picker.emplace(tavrin->Id());
    ASSERT_TRUE(picker->Found()) << "no picker window";
  }

  static std::optional<std::string> Inserted() { return folder_->Read("inserted.txt"); }

  static inline std::unique_ptr<ProgramFolder> folder_;
  static inline std::unique_ptr<Process> editor_;
  static inline HWND editorWindow_ = nullptr;
};

TEST_F(Smoke, TheCodePageIsShiftJis) { EXPECT_EQ(GetACP(), 932u); }

TEST_F(Smoke, EnterInsertsTheSnippetsExactBytes) {
  std::optional<Process> tavrin;
  std::optional<Picker> picker;
  ASSERT_NO_FATAL_FAILURE(StartUnderTheCaret(tavrin, picker));
  picker->Type("sig");
  ASSERT_EQ(Eventually([&] { return picker->Field().text; }, std::string("sig")), "sig");
  picker->Press(VK_RETURN);
  EXPECT_EQ(tavrin->WaitForExit(), kEndedWithZero);
  EXPECT_EQ(Inserted(), kRegards);
}

TEST_F(Smoke, EscInsertsNothing) {
  const std::optional<std::string> before = Inserted();
  std::optional<Process> tavrin;
  std::optional<Picker> picker;
  ASSERT_NO_FATAL_FAILURE(StartUnderTheCaret(tavrin, picker));
  picker->Type("addr");
  ASSERT_EQ(Eventually([&] { return picker->Field().text; }, std::string("addr")), "addr");
  picker->Press(VK_ESCAPE);
  EXPECT_EQ(tavrin->WaitForExit(), kEndedWithZero);
  EXPECT_EQ(Inserted(), before);
}

}  // namespace
}  // namespace tavrin::e2e
