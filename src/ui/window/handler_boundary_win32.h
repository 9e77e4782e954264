#pragma once
// The one boundary between the system's code and the picker's handlers. Every window
// and subclass procedure runs its work through Run: an error ends that handler at once
// and shows in the standard error box, and no exception goes on into the system.
#include <windows.h>

#include <exception>
#include <new>
#include <string>

namespace tavrin {

class HandlerBoundary {
 public:
  explicit HandlerBoundary(std::wstring applicationTitle) : title_(std::move(applicationTitle)) {}

  // The window that owns the error box (disabled while the box is up).
  void SetOwner(HWND owner) { owner_ = owner; }
  const std::wstring& Title() const { return title_; }

  template <class Handler>
  void Run(Handler&& handler) noexcept {
    try {
      handler();
    } catch (const std::bad_alloc&) {
      ShowOutOfMemory();
    } catch (const std::exception& error) {
      ShowError(error.what());
    } catch (...) {
      ShowUnknownError();
    }
  }

 private:
  void ShowError(const char* utf8Message) noexcept;
  void ShowOutOfMemory() noexcept;
  void ShowUnknownError() noexcept;

  std::wstring title_;
  HWND owner_ = nullptr;
};

}  // namespace tavrin
