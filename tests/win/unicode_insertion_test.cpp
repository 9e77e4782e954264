// A Unicode list's text goes to the editor as UTF-16 (SendMessageW) and arrives in a
// Unicode editor unchanged; a code-page list's bytes (SendMessageA) arrive there as
// the system converts them. The stand-in editor's Unicode mode records what arrives.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "../support/temp_folder_win32.h"
#include "../support/tool_path_win32.h"
#include "editor/editor_link_win32.h"

using tavrin::testing::ReadBytes;
using tavrin::testing::TempFolder;

namespace {

// Deleter for std::unique_ptr, so each window a test creates is destroyed when its holder leaves
// scope; unique_ptr never calls it for a null handle.
struct WindowCloser {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowCloser>;

}  // namespace

TEST(InsertIntoEditor, UnicodeTextReachesAUnicodeViewUnchanged) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const UniqueWindow main(
      CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr, instance, nullptr));
  const UniqueWindow view(CreateWindowExW(0, L"EDIT", L"ab", WS_CHILD | ES_MULTILINE, 0, 0, 300, 200, main.get(),
                                          nullptr, instance, nullptr));
  ASSERT_TRUE(view);
  const auto id = reinterpret_cast<tavrin::WinId>(view.get());
  // An empty selection at offset 1 puts the caret between "a" and "b", so both insertions land
  // there in order and "b" stays last.
  SendMessageW(view.get(), EM_SETSEL, 1, 1);
  tavrin::InsertIntoEditor(id, u"😀 𠮷野家 한국어");
  tavrin::InsertIntoEditor(id, std::string("\x83\x5C"));
  wchar_t text[64] = {};
  // GetWindowTextW returns the number of UTF-16 units copied, and that count bounds the comparison
  // to the control's text.
  const int length = GetWindowTextW(view.get(), text, 64);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length)),
            u"a😀 𠮷野家 한국어ソb");
}

namespace {

// The stand-in editor in its Unicode mode, ended by its process handle.
class UnicodeStandInEditor {
 public:
  // CreateProcessA needs a writable command line, hence data() on a non-const string. Only the
  // process handle is kept, so the thread handle is closed at once. If creation fails, process_
  // stays zeroed and the destructor does nothing.
  UnicodeStandInEditor(const char* recordForm, const std::string& recordPath) {
    std::string commandLine = "\"" + tavrin::testing::ToolPath("stand_in_editor.exe") + "\" --unicode " + recordForm +
                              " --timeout 20000 --record \"" + recordPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process_)) {
      CloseHandle(process_.hThread);
    }
  }
  ~UnicodeStandInEditor() {
    if (process_.hProcess == nullptr) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hProcess);
  }
  // Copying is deleted because two copies would close the same process handle twice.
  UnicodeStandInEditor(const UnicodeStandInEditor&) = delete;
  UnicodeStandInEditor& operator=(const UnicodeStandInEditor&) = delete;

  // Its view, once its windows are there; 0 after ten seconds without them.
  tavrin::WinId View() const {
    // Polls every 50 ms, up to 200 times. A view is returned only once it is a Unicode window, so
    // one found before the editor has switched mode is not used.
    for (int waited = 0; waited < 10000; waited += 50) {
      const tavrin::EditorWindows found = tavrin::FindEditorWindows();
      if (found.View != 0 && IsWindowUnicode(reinterpret_cast<HWND>(found.View))) return found.View;
      Sleep(50);
    }
    return 0;
  }

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace

TEST(StandInEditor, UnicodeModeRecordsWhatArrivesAsUtf8OrUtf16) {
  struct Row {
    const char* form;
    std::string expected;
  } const rows[] = {
      {"utf8", "😀 𠮷野家 한국어ソ"},
      {"utf16", std::string(reinterpret_cast<const char*>(u"😀 𠮷野家 한국어ソ"),
                            2 * std::u16string_view(u"😀 𠮷野家 한국어ソ").size())},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    // temp is declared before editor, so on each pass the editor's process is ended and waited for
    // before the folder is removed.
    const TempFolder temp;
    const std::string record = temp / "record.txt";
    const UnicodeStandInEditor editor(row.form, record);
    const tavrin::WinId view = editor.View();
    ASSERT_NE(view, 0u);
    tavrin::InsertIntoEditor(view, u"😀 𠮷野家 한국어");
    tavrin::InsertIntoEditor(view, std::string("\x83\x5C"));
    EXPECT_EQ(ReadBytes(record), row.expected);
  }
}
