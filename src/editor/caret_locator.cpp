#include "editor/caret_locator.h"

namespace tavrin {
namespace {

// Shares our input state with another thread for the lifetime of the object; the
// detach follows every successful attach, whatever happens in between.
class AttachedInput {
 public:
  AttachedInput(const CaretOs& os, ThreadId self, ThreadId other)
      : os_(os), self_(self), other_(other), attached_(os.attachInput(self, other, true)) {}
  ~AttachedInput() {
    if (attached_) os_.attachInput(self_, other_, false);
  }
  AttachedInput(const AttachedInput&) = delete;
  AttachedInput& operator=(const AttachedInput&) = delete;

  bool Attached() const { return attached_; }

 private:
  const CaretOs& os_;
  ThreadId self_;
  ThreadId other_;
  bool attached_;
};

// GetCaretPos and GetFocus answer for the input state we now share. A failed caret
// read leaves the offset as the call left it.
void ReadCaretAndFocus(const CaretOs& os, Point32& caretOffset, Rect32& focusRect) {
  if (!os.caretPos(caretOffset)) os.debugOutput(kCaretFailureMessage);
  const WinId focus = os.focusWindow();
  if (focus != 0) os.windowRect(focus, focusRect);
}

}  // namespace

void LocateCaret(Point32& point, const CaretOs& os) {
  Point32 caretOffset;
  Rect32 focusRect;
  const ThreadId self = os.currentThreadId();
  const WinId foreground = os.foregroundWindow();
  const ThreadId other = foreground != 0 ? os.windowThreadId(foreground) : 0;
  if (self != 0 && other != 0) {
    const AttachedInput input(os, self, other);
    if (input.Attached()) ReadCaretAndFocus(os, caretOffset, focusRect);
  }
  // The outer corner of the focus window, not its client origin: the point lies the
  // width of any left or top frame away from the caret's true screen position.
  point = {WrapAdd(caretOffset.X, focusRect.Left), WrapAdd(caretOffset.Y, focusRect.Top)};
}

}  // namespace tavrin
