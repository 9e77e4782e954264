/*
 * Drives LocateCaret through a fake desktop whose callbacks log one word each, so each row checks
 * both which calls were made, in what order, and the point it wrote. A run asks for its own
 * thread, the foreground window and that window's thread, attaches input, reads the caret, the
 * focus window and its rectangle, then detaches; the point is the caret plus the rectangle's
 * top-left corner. A zero identifier or a refused attach stops the run early with the point at
 * 0,0. Other tests check the single debugger message written when the caret cannot be read.
 */
#include "editor/caret_locator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;
using tavrin::Point32;
using tavrin::Rect32;
using tavrin::ThreadId;
using tavrin::WinId;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A desktop whose calls append one word each to a log. The attach and detach words
// carry a "?" when the thread identifiers or the flag are not the expected ones.
// A caret or rectangle of nullopt means the call writes nothing.
struct FakeDesktop {
  // With these defaults every call succeeds, giving the "full run" row: caret 40,16 plus corner
  // 100,200 is 140,216.
  ThreadId self = 7;
  WinId foreground = 0x100;
  ThreadId foregroundThread = 9;
  bool attachOk = true;
  bool caretOk = true;
  std::optional<Point32> caret = Point32{40, 16};
  WinId focus = 0x200;
  std::optional<Rect32> rect = Rect32{100, 200, 300, 400};

  std::string log{};
  std::vector<std::string> debugMessages{};

  void Log(std::string_view word) { log += (log.empty() ? ""s : " "s) + std::string(word); }

  tavrin::CaretOs Os() {
    tavrin::CaretOs os;
    os.currentThreadId = [this] {
      Log("self");
      return self;
    };
    os.foregroundWindow = [this] {
      Log("fg");
      return foreground;
    };
    os.windowThreadId = [this](WinId w) {
      // Logs "fgThread?" when asked about any window other than the foreground, so a row's
      // expected log also checks which window was passed.
      Log(w == foreground ? "fgThread" : "fgThread?");
      return foregroundThread;
    };
    os.attachInput = [this](ThreadId a, ThreadId b, bool attach) {
      const bool expected = a == self && b == foregroundThread;
      Log(std::string(attach ? "attach" : "detach") + (expected ? "" : "?"));
      // Detach always reports success; only the attach result can be set to fail.
      return attach ? attachOk : true;
    };
    os.caretPos = [this](Point32& p) {
      Log("caret");
      // The point is written even when caretOk is false, which is how the "partly written" row
      // shows that a failed read's point is still used.
      if (caret) p = *caret;
      return caretOk;
    };
    os.debugOutput = [this](std::string_view bytes) {
      Log("debug");
      debugMessages.emplace_back(bytes);
    };
    os.focusWindow = [this] {
      Log("focus");
      return focus;
    };
    os.windowRect = [this](WinId w, Rect32& r) {
      Log(w == focus ? "rect" : "rect?");
      if (rect) r = *rect;
      // Returns false and writes nothing when rect is nullopt, and logs "rect?" if the window
      // asked about is not the focus window.
      return rect.has_value();
    };
    return os;
  }
};

struct Row {
  const char* name;
  FakeDesktop desktop;
  const char* calls;
  Point32 point;
};

}  // namespace

TEST(CaretLocator, CallsInOrderAndAddsCaretToFocusWindowCorner) {
  const Row rows[] = {
      {"full run", {}, "self fg fgThread attach caret focus rect detach", {140, 216}},
      {"no foreground window", {.foreground = 0}, "self fg", {0, 0}},
      {"foreground thread unknown", {.foregroundThread = 0}, "self fg fgThread", {0, 0}},
      {"own thread unknown", {.self = 0}, "self fg fgThread", {0, 0}},
      {"attach refused", {.attachOk = false}, "self fg fgThread attach", {0, 0}},
      {"caret unreadable, offset partly written",
       {.caretOk = false, .caret = Point32{5, 6}},
       "self fg fgThread attach caret debug focus rect detach",
       {105, 206}},
      {"caret unreadable, nothing written",
       {.caretOk = false, .caret = std::nullopt},
       "self fg fgThread attach caret debug focus rect detach",
       {100, 200}},
      {"no focus window", {.focus = 0}, "self fg fgThread attach caret focus detach", {40, 16}},
      {"focus rectangle unreadable",
       {.rect = std::nullopt},
       "self fg fgThread attach caret focus rect detach",
       {40, 16}},
      {"monitor left of and above the primary",
       {.rect = Rect32{-1280, -50, 0, 0}},
       "self fg fgThread attach caret focus rect detach",
       {-1240, -34}},
      {"sums wrap at the 32-bit limits",
       {.caret = Point32{kMax, -1}, .rect = Rect32{1, kMin, 0, 0}},
       "self fg fgThread attach caret focus rect detach",
       {kMin, kMax}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Copies the row's desktop so that each run starts with an empty log and no messages.
    FakeDesktop desktop = row.desktop;
    Point32 point{-7, -7};  // a value that no row expects
    tavrin::LocateCaret(point, desktop.Os());
    EXPECT_EQ(desktop.log, row.calls);
    EXPECT_EQ(point, row.point) << point.X << "," << point.Y;
  }
}

TEST(CaretLocator, UnreadableCaretGivesOneShiftJisMessageWithItsNul) {
  FakeDesktop desktop;
  desktop.caretOk = false;
  Point32 point;
  tavrin::LocateCaret(point, desktop.Os());
  ASSERT_EQ(desktop.debugMessages.size(), 1u);
  // The expected bytes end with a NUL, which the sv literal keeps in the view, so the message
  // passed must include its terminator.
  EXPECT_EQ(desktop.debugMessages[0], "\x8E\xB8\x94\x73\0"sv);
}

TEST(CaretLocator, ReadableCaretOrRefusedAttachWritesNoDebuggerMessage) {
  // A refused attach stops before the caret is read, so neither case reaches the debug call.
  for (const bool attachOk : {true, false}) {
    FakeDesktop desktop;
    desktop.attachOk = attachOk;
    Point32 point;
    tavrin::LocateCaret(point, desktop.Os());
    EXPECT_TRUE(desktop.debugMessages.empty()) << "attachOk " << attachOk;
  }
}
