// Tavrin together with the stand-in editor: the picker opens below the editor's caret,
// Enter puts the snippet into the editor's view.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_convert_win32.h"
#include "driver.h"

namespace tavrin::e2e {
namespace {

const std::optional<DWORD> kEndedWithZero = 0;
constexpr UINT kReadTimeoutMs = 2000;

// "よろしくお願いします" in Shift-JIS.
const std::string kRegards = "\x82\xe6\x82\xeb\x82\xb5\x82\xad\x82\xa8\x8a\xe8\x82\xa2\x82\xb5\x82\xdc\x82\xb7";
// "mail" has an empty snippet text.
const std::string kList = "sig=" + kRegards + "\r\nAddr=Tokyo, Japan\r\nmail=\r\n";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

struct EditorStart {
  std::string text;
  int caret = 0;
  std::string recordPath;  // empty: record nothing
  POINT pos{100, 100};
};

std::string ArgumentsOf(const EditorStart& start) {
  std::string arguments = "--text " + Quoted(start.text) + " --caret " + std::to_string(start.caret) + " --pos " +
                          std::to_string(start.pos.x) + "," + std::to_string(start.pos.y);
  if (!start.recordPath.empty()) arguments += " --record " + Quoted(start.recordPath);
  return arguments;
}

// A running stand-in editor with its main window and its view, read from outside.
class StandInEditor {
 public:
  explicit StandInEditor(const EditorStart& start) : process_(StandInEditorExe(), ArgumentsOf(start)) {
    main_ = WaitForTopLevel(process_.Id(), L"EmEditorMainFrame3", true);
    view_ = main_ ? FindWindowExW(main_, nullptr, L"EmEditorView", nullptr) : nullptr;
  }

  bool Found() const { return view_ != nullptr; }
  HWND Main() const { return main_; }

  RECT ViewRect() const {
    RECT rect{};
    GetWindowRect(view_, &rect);
    return rect;
  }

  // The view's text as ANSI bytes. Asked in UTF-16: that is what crosses the process
  // boundary unchanged under Wine.
  std::string Text() const { return WideToAnsi(SentWindowText(view_)); }

  void Select(int start, int end) const {
    SendMessageTimeoutW(view_, EM_SETSEL, static_cast<WPARAM>(start), end, SMTO_ABORTIFHUNG, kReadTimeoutMs, nullptr);
  }

  // The top-left corner of a character, in the client coordinates of the view.
  POINT PositionOfChar(int index) const {
    DWORD_PTR position = 0;
    SendMessageTimeoutW(view_, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG, kReadTimeoutMs,
                        &position);
    return POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  }

  // The caret as the system keeps it for the editor's thread, in the client
  // coordinates of the view; nothing unless the view holds the focus and the caret.
  std::optional<POINT> Caret() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(view_, nullptr), &info)) return std::nullopt;
    if (info.hwndFocus != view_ || info.hwndCaret != view_) return std::nullopt;
    return POINT{info.rcCaret.left, info.rcCaret.top};
  }

 private:
  Process process_;
  HWND main_ = nullptr;
  HWND view_ = nullptr;
};

TEST(EditorLink, PickerOpensBelowTheEditorsCaretShiftedByTheOffsets) {
  struct Row {
    const char* name;
    int down;
    int right;
    POINT editorPos;
  };
  const Row rows[] = {
      {"no offsets", 0, 0, {120, 90}},
      {"5 up and 20 right", -5, 20, {300, 210}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("Tavrin.ini", "[Pos]\r\nWidth=200\r\nDown=" + std::to_string(row.down) +
                                   "\r\nRight=" + std::to_string(row.right) + "\r\n[Path]\r\nEmpath=\r\n");
    folder.Write("tavrin.dat", kList);
    // The caret in the middle of the second line, away from both edges of the view.
    const StandInEditor editor({"first line\r\nsecond line\r\nthird", 18, "", row.editorPos});
    ASSERT_TRUE(editor.Found()) << "no editor window";
    ASSERT_TRUE(BringToFront(editor.Main()));
    const POINT caret = editor.PositionOfChar(18);
    ASSERT_GT(caret.x, 0);
    ASSERT_GT(caret.y, 0);
    // The view takes the focus from its main window after the activation, and then
    // makes its caret and moves it into place.
    const auto caretInPlace = [&] {
      const std::optional<POINT> now = editor.Caret();
      return now && now->x == caret.x && now->y == caret.y;
    };
    ASSERT_TRUE(Eventually(caretInPlace, true)) << "the editor's caret is not at character 18";
    const RECT view = editor.ViewRect();

    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    // The view's outer corner, frame included, moves the caret offset onto the screen.
    const RECT outer = picker.OuterRect();
    EXPECT_EQ(outer.left, view.left + caret.x + row.right);
    EXPECT_EQ(outer.top, view.top + caret.y + 15 + row.down);

    picker.Press(VK_ESCAPE);
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  }
}

TEST(EditorLink, EnterPutsTheSnippetBytesInPlaceOfTheViewsSelection) {
  struct Row {
    const char* name;
    const char* typed;
    const char* field;  // the field's text at Enter
    std::string editorText;
    int selStart;
    int selEnd;
    std::string snippet;
  };
  const Row rows[] = {
      {"Shift-JIS text at the caret", "sig", "sig", "Dear Ms. Sato, thanks.", 15, 15, kRegards},
      {"name in another letter case, over a selection", "aDDR", "aDDR", "Ship to: (address).", 9, 18, "Tokyo, Japan"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", kList);
    const StandInEditor editor({row.editorText, row.selStart, folder.Path("inserted.txt")});
    ASSERT_TRUE(editor.Found()) << "no editor window";
    editor.Select(row.selStart, row.selEnd);
    ASSERT_TRUE(BringToFront(editor.Main()));

    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    picker.Type(row.typed);
    ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string(row.field)), row.field);
    picker.Press(VK_RETURN);

    // The insertion is a sent message: once Tavrin has ended, the editor has it.
    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    EXPECT_EQ(folder.Read("inserted.txt"), row.snippet);
    const std::string& before = row.editorText;
    const auto start = static_cast<std::size_t>(row.selStart);
    const auto end = static_cast<std::size_t>(row.selEnd);
    EXPECT_EQ(editor.Text(), before.substr(0, start) + row.snippet + before.substr(end));
  }
}

TEST(EditorLink, EnterOnANameWithAnEmptyTextSendsNothingAndThePickerStays) {
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const std::string text = "unchanged";
  const StandInEditor editor({text, 4, folder.Path("inserted.txt")});
  ASSERT_TRUE(editor.Found()) << "no editor window";
  ASSERT_TRUE(BringToFront(editor.Main()));

  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";
  picker.Type("m");
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("mail")), "mail");
  picker.Press(VK_RETURN);
  picker.Settle();

  EXPECT_TRUE(tavrin.Running());
  EXPECT_TRUE(picker.Visible());
  EXPECT_EQ(folder.Read("inserted.txt"), std::nullopt);
  EXPECT_EQ(editor.Text(), text);

  picker.Press(VK_ESCAPE);
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  EXPECT_EQ(folder.Read("inserted.txt"), std::nullopt);
}

TEST(EditorLink, EnterWithNoEditorRunningEndsSilently) {
  ASSERT_EQ(FindWindowW(L"EmEditorMainFrame3", nullptr), nullptr) << "an editor window is open";
  const ProgramFolder folder;
  folder.Write("tavrin.dat", kList);
  const Process tavrin(folder.ProgramPath(), "");
  const Picker picker(tavrin.Id());
  ASSERT_TRUE(picker.Found()) << "no picker window";

  picker.Type("sig");
  ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("sig")), "sig");
  picker.Press(VK_RETURN);
  // A message box would hold the process open.
  EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
  EXPECT_FALSE(WaitForMessageBox(tavrin.Id(), 0)) << "a message box is up";
}

// The text goes to the editor that the system names first for the main window's
// class, which need not be the one whose caret placed the picker. Raising the other
// editor while the picker is open makes each of the two the one named, in turn.
TEST(EditorLink, WithTwoEditorsTheTextGoesToTheOneFoundByItsClass) {
  struct Row {
    const char* name;
    int front;        // the editor in the foreground as Tavrin starts
    int raisedLater;  // raised, not activated, while the picker is open
  };
  const Row rows[] = {
      {"first editor in front, second raised later", 0, 1},
      {"second editor in front, first raised later", 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgramFolder folder;
    folder.Write("tavrin.dat", kList);
    const StandInEditor editors[] = {StandInEditor({"first", 0, folder.Path("first.txt"), {80, 80}}),
                                     StandInEditor({"second", 0, folder.Path("second.txt"), {400, 300}})};
    ASSERT_TRUE(editors[0].Found() && editors[1].Found()) << "an editor window is missing";
    ASSERT_TRUE(BringToFront(editors[row.front].Main()));

    const Process tavrin(folder.ProgramPath(), "");
    const Picker picker(tavrin.Id());
    ASSERT_TRUE(picker.Found()) << "no picker window";
    SetWindowPos(editors[row.raisedLater].Main(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    picker.Type("sig");
    ASSERT_EQ(Eventually([&] { return picker.Field().text; }, std::string("sig")), "sig");
    const HWND found = FindWindowA("EmEditorMainFrame3", nullptr);
    ASSERT_TRUE(found == editors[0].Main() || found == editors[1].Main()) << "the system names another window";
    picker.Press(VK_RETURN);

    EXPECT_EQ(tavrin.WaitForExit(), kEndedWithZero);
    const bool toFirst = found == editors[0].Main();
    EXPECT_EQ(folder.Read("first.txt"), toFirst ? std::optional(kRegards) : std::nullopt);
    EXPECT_EQ(folder.Read("second.txt"), toFirst ? std::nullopt : std::optional(kRegards));
  }
}

}  // namespace
}  // namespace tavrin::e2e
