/*
 * Tests that LocateCaretOnDesktop reports the foreground thread's caret in screen coordinates. A
 * helper thread makes a window with an edit control, takes the foreground and focus, and puts the
 * caret after five characters. It then records its own caret position and the edit's window
 * rectangle for the test to compare. A second test gives the foreground to a window of the test's
 * own thread and expects the origin.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <thread>

#include "editor/caret_locator_win32.h"

using tavrin::Point32;

namespace {

// What the thread that owns the foreground window sees of its own caret.
struct OwnerView {
  bool foreground = false;
  POINT caret{};
  RECT focusRect{};
};

// A top-level window with an edit control at (30, 40) in its client area, on a
// thread of its own, in the foreground with the caret in the edit control. Its
// thread pumps messages until the object goes away.
class ForegroundEditThread {
 public:
  // thread_ is declared last, so both promises exist before Run touches them. The constructor
  // blocks until Run has published the view.
  ForegroundEditThread() : thread_([this] { Run(); }) { view_ = ready_.get_future().get(); }
  ~ForegroundEditThread() {
    // Run sets the id before the view, so this get cannot wait. WM_QUIT ends the GetMessageA loop,
    // letting join return.
    PostThreadMessageA(threadId_.get_future().get(), WM_QUIT, 0, 0);
    thread_.join();
  }
  const OwnerView& View() const { return view_; }

 private:
  void Run() {
    threadId_.set_value(GetCurrentThreadId());
    HWND main = CreateWindowExA(0, "STATIC", "caret owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "hello world", WS_CHILD | WS_VISIBLE, 30, 40, 300, 60, main,
                                nullptr, nullptr, nullptr);
    SetForegroundWindow(main);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 5, 5);
    // Dispatches what creation, focus and selection queued before the caret is read.
    Pump();
    OwnerView view;
    view.foreground = GetForegroundWindow() == main && GetFocus() == edit;
    GetCaretPos(&view.caret);
    GetWindowRect(edit, &view.focusRect);
    ready_.set_value(view);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    DestroyWindow(main);
  }

  static void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }

  std::promise<DWORD> threadId_;
  std::promise<OwnerView> ready_;
  OwnerView view_;
  std::thread thread_;
};

}  // namespace

TEST(LocateCaretOnDesktop, AttachesToTheForegroundThreadAndAddsTheFocusWindowCorner) {
  const ForegroundEditThread owner;
  const OwnerView& view = owner.View();
  ASSERT_TRUE(view.foreground) << "the owner thread's window must be in the foreground with the focus";
  ASSERT_GT(view.caret.x, 0) << "the caret stands after \"hello\"";

  Point32 point{-1, -1};
  tavrin::LocateCaretOnDesktop(point);

  // The expected value is the caret's client position plus the edit's screen corner. For example,
  // caret x 40 and left 235 expect 275.
  EXPECT_EQ(point.X, view.caret.x + view.focusRect.left);
  EXPECT_EQ(point.Y, view.caret.y + view.focusRect.top);
}

TEST(LocateCaretOnDesktop, ForegroundWindowOfOurOwnThreadCannotBeAttachedAndGivesOrigin) {
  HWND own = CreateWindowExA(0, "EDIT", "own", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
  SetForegroundWindow(own);
  SetFocus(own);
  ASSERT_EQ(GetForegroundWindow(), own);

  Point32 point{-1, -1};
  tavrin::LocateCaretOnDesktop(point);

  EXPECT_EQ(point, (Point32{0, 0}));
  DestroyWindow(own);
}
