/*
 * Checks the picker's key routing through a fake window whose action callbacks each append a word
 * to a log, so every check compares what one key did against an expected string. Press drives the
 * character stage, ComboKeyPress, and gives it a callback that answers which line Enter targets,
 * optionally with text the window filled in itself. KeyDown drives the key-down stage,
 * ComboKeyDown, used for Ctrl+D. The closeRequest callback marks the PickerKeys closing before it
 * logs, and the tests expect every later key to be swallowed, including one that arrives while an
 * insertion is still running.
 */
#include "ui/window/key_routing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

using tavrin::KeyModifiers;
using tavrin::PickerActions;
using tavrin::PickerKeys;

namespace {

constexpr std::uint16_t kKeyD = 0x44;
constexpr std::uint16_t kKeyC = 0x43;
// Designated initializers leave every unnamed flag false, so each constant sets exactly the listed
// modifiers; they must follow the member order of KeyModifiers, which is why Shift is written
// before Ctrl, and Ctrl before Alt.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{.Ctrl = true};
constexpr KeyModifiers kCtrlShift{.Shift = true, .Ctrl = true};
constexpr KeyModifiers kCtrlAlt{.Ctrl = true, .Alt = true};  // also AltGr
constexpr KeyModifiers kAlt{.Alt = true};
constexpr KeyModifiers kShift{.Shift = true};

// The window's side of the handlers: records each action in order, and closes the way
// the window does, by marking the picker as closing first.
class FakeWindow {
 public:
  // snippet is the text snippetOfLine hands back for whatever line it is asked about.
  explicit FakeWindow(std::string snippet = "") : snippet_(std::move(snippet)) {}

  // line: what the picker's model answers when Enter asks which line it inserts;
  // filled: the text the window made for it (its fields filled in).
  std::string Press(std::string_view character, int line = 0, std::optional<std::string> filled = std::nullopt) {
    // The callback logs "ask" each time PickerKeys asks for the Enter target; with no filled text
    // it names only the line, so PickerKeys must then fetch the text through snippetOfLine, while
    // a filled text goes in without any line(...) call.
    const bool consumed = keys_.ComboKeyPress(character, [&] {
      log_ += "ask ";
      if (!filled) return tavrin::EnterTarget{line};
      return tavrin::EnterTarget{line, tavrin::SnippetText{*filled}};
    });
    // The log is taken before the verdict is appended, so the result reads the actions in order,
    // then whether the key was kept from the completion or passed on.
    return TakeLog() + (consumed ? "| consumed" : "| passed");
  }
  std::string KeyDown(std::uint16_t virtualKey, KeyModifiers modifiers) {
    keys_.ComboKeyDown(virtualKey, modifiers);
    const std::string log = TakeLog();
    // Every logged action ends in a space, which the substr trims, and an empty log becomes
    // "nothing"; for example "launch close " comes back as "launch close".
    return log.empty() ? "nothing" : log.substr(0, log.size() - 1);
  }
  // Lets a test mark the keys closing in advance, read Closing(), or send keys from inside an
  // insertion.
  PickerKeys& Keys() { return keys_; }
  // Runs while the insertion waits for the editor, as a message sent to the field then does.
  void DuringInsertion(std::function<void()> action) { duringInsertion_ = std::move(action); }

 private:
  // Returns the log so far and empties it, so each Press or KeyDown reports only its own key.
  std::string TakeLog() { return std::exchange(log_, ""); }

  std::string snippet_;
  std::string log_;
  std::function<void()> duringInsertion_;
  // Members are built in declaration order, so snippet_, log_ and duringInsertion_ exist before
  // keys_ takes the callbacks that capture this and use them.
  PickerKeys keys_{PickerActions{
      .findEditorWindows = [this] { log_ += "find "; },
      .snippetOfLine = [this](int line) -> tavrin::SnippetText {
        log_ += "line(" + std::to_string(line) + ") ";
        return tavrin::SnippetText{snippet_};
      },
      .insertIntoEditor =
          [this](const tavrin::SnippetText& text) {
            // Every text in this fake holds a std::string, whether it comes from snippetOfLine or
            // from Press's filled text.
            log_ += "insert(" + std::get<std::string>(text.Value) + ") ";
            // The nested keys run here, after insert is logged but before inserted and close,
            // which is the window in which they must do nothing.
            if (duringInsertion_) duringInsertion_();
          },
      .inserted = [this](int line) { log_ += "inserted(" + std::to_string(line) + ") "; },
      .launchEditorOnList = [this] { log_ += "launch "; },
      .closeRequest =
          [this] {
            // Closing is marked before the log entry, so a key arriving from here on already finds
            // the picker closing.
            keys_.MarkClosing();
            log_ += "close ";
          },
  }};
};

}  // namespace

// Each row gets a fresh window, marked closing first if asked, sends one character and compares
// the whole log; a row with filled supplies the window's own text for the line.
TEST(PickerKeys, CharacterStage) {
  struct Row {
    const char* rule;
    bool closing;
    const char* snippet;
    std::string_view character;
    int line;
    const char* expected;
    std::optional<std::string> filled = std::nullopt;
  };
  // Enter and Esc are consumed even when nothing is inserted, an empty text or line -1 skips
  // close, and a closing picker logs not even find.
  const Row rows[] = {
      {"Enter inserts the line's text and closes", false, "Best regards", "\r", 0,
       "find ask line(0) insert(Best regards) inserted(0) close | consumed"},
      {"Enter inserts the line it is given, a later one too", false, "Kind regards", "\r", 5,
       "find ask line(5) insert(Kind regards) inserted(5) close | consumed"},
      {"a line with an empty text leaves the window open", false, "", "\r", 0, "find ask line(0) | consumed"},
      {"a text that names no line leaves the window open", false, "x", "\r", -1, "find ask | consumed"},
      {"the window's own text goes in for its line", false, "x", "\r", 3,
       "find ask insert(Dear Sato) inserted(3) close | consumed", "Dear Sato"},
      {"an empty text of the window's leaves it open", false, "x", "\r", 3, "find ask | consumed", ""},
      {"Esc closes without asking for a line", false, "x", "\x1b", 0, "find close | consumed"},
      {"a letter goes on to the completion", false, "x", "s", 0, "find | passed"},
      {"Backspace goes on to the completion", false, "x", "\b", 0, "find | passed"},
      {"closing: Enter does nothing", true, "x", "\r", 0, "| consumed"},
      {"closing: Esc does nothing", true, "x", "\x1b", 0, "| consumed"},
      {"closing: a letter is swallowed", true, "x", "s", 0, "| consumed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    FakeWindow window(row.snippet);
    if (row.closing) window.Keys().MarkClosing();
    EXPECT_EQ(window.Press(row.character, row.line, row.filled), row.expected);
  }
}

// Only Ctrl with no other modifier, together with D, launches and closes; every other modifier set
// and every other letter logs nothing.
TEST(PickerKeys, CtrlDAloneLaunchesTheEditorAndCloses) {
  struct Row {
    const char* rule;
    bool closing;
    std::uint16_t virtualKey;
    KeyModifiers modifiers;
    const char* expected;
  };
  const Row rows[] = {
      {"Ctrl+D", false, kKeyD, kCtrl, "launch close"},
      {"Ctrl+Shift+D", false, kKeyD, kCtrlShift, "nothing"},
      {"Ctrl+Alt+D, also AltGr+D", false, kKeyD, kCtrlAlt, "nothing"},
      {"Alt+D", false, kKeyD, kAlt, "nothing"},
      {"Shift+D", false, kKeyD, kShift, "nothing"},
      {"plain D", false, kKeyD, kNone, "nothing"},
      {"Ctrl with another letter", false, kKeyC, kCtrl, "nothing"},
      {"closing: Ctrl+D does nothing", true, kKeyD, kCtrl, "nothing"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    FakeWindow window;
    if (row.closing) window.Keys().MarkClosing();
    EXPECT_EQ(window.KeyDown(row.virtualKey, row.modifiers), row.expected);
  }
}

// A second Enter, as a held key repeats, and a later Ctrl+D find the picker closing; a close
// reached through Ctrl+D blocks a later Enter the same way and leaves Closing() true.
TEST(PickerKeys, KeysAfterACloseRequestDoNothing) {
  FakeWindow held("Best regards");
  EXPECT_EQ(held.Press("\r"), "find ask line(0) insert(Best regards) inserted(0) close | consumed");
  EXPECT_EQ(held.Press("\r"), "| consumed") << "held Enter inserts once";
  EXPECT_EQ(held.KeyDown(kKeyD, kCtrl), "nothing");

  FakeWindow launched("Best regards");
  EXPECT_EQ(launched.KeyDown(kKeyD, kCtrl), "launch close");
  EXPECT_EQ(launched.Press("\r"), "| consumed");
  EXPECT_TRUE(launched.Keys().Closing());
}

// Another program's Enter, Esc or Ctrl+D sent to the field while the editor takes the
// text arrives inside the insertion: it must neither insert twice nor close early.
TEST(PickerKeys, KeysDuringTheInsertionDoNothing) {
  FakeWindow window("Best regards");
  std::string during;
  window.DuringInsertion([&] {
    // A fixed target for the nested presses; their verdicts go into during, while anything they
    // did would show in the window's log.
    const auto line = [] { return tavrin::EnterTarget{0}; };
    during += window.Keys().ComboKeyPress("\r", line) ? "consumed " : "passed ";
    during += window.Keys().ComboKeyPress("\x1b", line) ? "consumed " : "passed ";
    window.Keys().ComboKeyDown(kKeyD, kCtrl);
  });
  // Exactly one insert, one inserted and one close in the log prove that no nested key inserted,
  // launched or closed.
  EXPECT_EQ(window.Press("\r"), "find ask line(0) insert(Best regards) inserted(0) close | consumed");
  EXPECT_EQ(during, "consumed consumed ");
}

// Line -1 asks no snippetOfLine and sends no close, so Closing() stays false and Esc afterwards
// still finds editor windows and closes.
TEST(PickerKeys, EnterWithoutSnippetTextKeepsKeysWorking) {
  FakeWindow window;
  EXPECT_EQ(window.Press("\r", -1), "find ask | consumed");
  EXPECT_FALSE(window.Keys().Closing());
  EXPECT_EQ(window.Press("\x1b", -1), "find close | consumed");
}
