#pragma once
// A slice of the work done between messages (filling the drop-down, searching): it
// is over after its budget of milliseconds, or at once when a message waits, so that
// a key, a paint or a close is never kept waiting by it.
#include <windows.h>

namespace tavrin {

class IdleSlice {
 public:
  explicit IdleSlice(double budgetMs) : budgetMs_(budgetMs) { QueryPerformanceCounter(&start_); }

  bool Over() const { return MessageWaiting() || MillisecondsSpent() >= budgetMs_; }
  static bool MessageWaiting() { return HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0; }

 private:
  double MillisecondsSpent() const {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  }

  double budgetMs_;
  LARGE_INTEGER start_{};
};

}  // namespace tavrin
