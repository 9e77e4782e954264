#pragma once
// The picker window: a dialog-framed window holding one editable drop-down list,
// ComboBox1. Its handlers translate window messages into the portable key handlers
// and completion, and run every handler inside one boundary that shows the program's
// errors in the standard error box.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "common/case_fold.h"
#include "ui/completion.h"
#include "ui/key_routing.h"

namespace tavrin {

class TTavrin {
 public:
  using CreateHandler = std::function<void(TTavrin&)>;
  // Lets a test replace actions of the key handlers (to make one fail, for instance);
  // the program passes none.
  using ActionsHook = std::function<void(PickerActions&)>;

  TTavrin(AppState& state, std::wstring applicationTitle, CreateHandler formCreate, ActionsHook actionsHook = nullptr);
  ~TTavrin();
  TTavrin(const TTavrin&) = delete;
  TTavrin& operator=(const TTavrin&) = delete;

  // Creates the window at its designed place and size, then runs the creation
  // handler. The window is not shown yet. False when the system refused the window.
  bool Create(HINSTANCE instance);
  // Shows the window as the starting program asked (WinMain's show command).
  void Show(int showCommand);
  HWND Handle() const { return window_; }
  // The screen's dots per inch, which the window's pixel figures are scaled to.
  int Dpi() const { return dpi_; }

  // Work done between messages: adding the names that are not in the drop-down yet,
  // a slice at a time.
  bool IdleWorkPending() const;
  void DoIdleWork();

  // What the start-up sets on the window and the application.
  void SetOuterWidth(std::int32_t width);
  // Takes every name; adds the first ones to the drop-down now and the rest in
  // slices once the window is up (DoIdleWork), so that a long list does not keep the
  // window from showing and taking keys.
  void AppendEntries(std::vector<std::string_view> names);
  void SetCaption(const std::string& ansiCaption);
  void SetTop(std::int32_t top);
  void SetLeft(std::int32_t left);
  void BindDeactivation() { deactivationBound_ = true; }
  void ShowMissingListMessage();
  void RequestEnd();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);
  static LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleFieldMessage(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

  bool OnCreate();
  void OnGetMinMaxInfo(MINMAXINFO& info) const;
  bool OnFieldKeyDown(UINT message, WPARAM key, LPARAM flags);
  bool OnFieldChar(wchar_t unit);
  void OnFieldImeChar(HWND field, wchar_t unit, LPARAM flags);
  bool ApplyCompletion(const std::string& character);
  void TypeIntoField(const std::wstring& units);
  void FollowTypedText();
  const CaseFold& Fold();
  void AddNames(std::size_t count, double budgetMs);
  void EnsureAdded(std::size_t count);
  void FitComboToClient();
  int FittedOuterHeight() const;

  // Handlers.
  void FormClose();
  void Quit() { CloseRequest(); }
  void CloseRequest();

  template <class Handler>
  void RunHandler(Handler&& handler) noexcept;
  void ShowError(const char* utf8Message) noexcept;

  PickerActions MakeActions(const ActionsHook& hook);
  std::string FieldText() const;
  FieldState ReadField() const;
  void WriteField(const FieldState& field, int currentEntry);
  int Scaled(int pixels) const;

  AppState& state_;
  std::wstring title_;
  CreateHandler formCreate_;
  PickerKeys keys_;
  std::vector<std::string_view> names_;  // every entry, in list order, viewing the snippet list
  std::size_t added_ = 0;                // how many of them the drop-down holds
  std::optional<CaseFold> fold_;
  ListSearchResult listSearch_;  // what the list's own search gives for a text, when known
  bool idleWorkFailed_ = false;
  HWND window_ = nullptr;
  HWND combo_ = nullptr;  // ComboBox1
  HWND field_ = nullptr;  // its edit field
  HWND list_ = nullptr;   // its drop-down list
  HFONT font_ = nullptr;
  int dpi_ = 96;
  int outerHeight_ = 0;
  wchar_t pendingHighSurrogate_ = 0;
  bool deactivationBound_ = false;
  bool endRequested_ = false;
  bool closeInProgress_ = false;
};

}  // namespace tavrin
