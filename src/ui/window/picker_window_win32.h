#pragma once
// The picker window: a dialog-framed window holding one editable drop-down list,
// ComboBox1. It creates and lays out its controls for the screen's DPI, dispatches
// messages, turns the field's events into the key handlers and the completion, and
// runs the close. The drop-down and the field are rooms of their own; what the key
// handlers do outside the window comes in as actions.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/snippet_template.h"
#include "ui/drop_down/drop_down_win32.h"
#include "ui/finding/found_list_win32.h"
#include "ui/model/filling_stage.h"
#include "ui/model/picker_model.h"
#include "ui/preview/picker_preview_win32.h"
#include "ui/window/handler_boundary_win32.h"
#include "ui/window/key_routing.h"
#include "ui/window/picker_field_win32.h"

namespace tavrin {

class TTavrin : private FieldEvents {
 public:
  using CreateHandler = std::function<void(TTavrin&)>;

  // `actions`: what the key handlers do outside the window (the window adds its own
  // close request). `formClose`: the close handler's work before the application ends.
  TTavrin(std::wstring applicationTitle, PickerActions actions, std::function<void()> formClose,
          CreateHandler formCreate);
  ~TTavrin();
  TTavrin(const TTavrin&) = delete;
  TTavrin& operator=(const TTavrin&) = delete;

  // Creates the window at its designed place and size, then runs the creation
  // handler. The window is not shown yet. False when the system refused the window.
  bool Create(HINSTANCE instance);
  // Shows the window as the starting program asked (WinMain's show command) and paints
  // it, then runs the work left for after showing.
  void Show(int showCommand);
  // Work that Show runs once the window is up, before any message is handled.
  void DeferUntilShown(std::function<void()> work) { afterShowing_ = std::move(work); }
  HWND Handle() const { return window_; }
  // The screen's dots per inch, which the window's pixel figures are scaled to.
  int Dpi() const { return dpi_; }

  // Work done between messages: adding the names that are not in the drop-down yet,
  // a slice at a time.
  bool IdleWorkPending() const;
  void DoIdleWork();

  // What the start-up sets on the window and the application.
  void SetOuterWidth(std::int32_t width);
  // Takes the list, which outlives the window, as the drop-down's entries: the first
  // names go in now and the rest in slices once the window is up (DoIdleWork), so that
  // a long list does not keep the window from showing and taking keys.
  void TakeList(SnippetList& list) {
    model_.SetList(list);
    dropDown_.SetList(list);
  }
  void SetCaption(const std::u16string& caption);
  void SetTop(std::int32_t top);
  void SetLeft(std::int32_t left);
  void BindDeactivation() { deactivationBound_ = true; }
  // Where the preview tip takes its setting and the caret's line from.
  void SetPreviewSource(PreviewSource source) { preview_.SetSource(std::move(source)); }
  // Whether the field's words find entries when no name begins with its text.
  void SetFindSwitch(std::function<bool()> on) {
    findOn_ = on;
    model_.SetFindSwitch(std::move(on));
  }
  // Where a snippet's date, time and clipboard come from: asked once for each Enter
  // on a snippet that holds any, so that the date and the time are of one moment.
  void SetTemplateSystem(std::function<TemplateSystem()> system) { templateSystem_ = std::move(system); }
  // Where the usage scores of found entries come from: worked out once, between
  // messages soon after the window shows, or by the first search if that comes sooner.
  void SetLineScores(std::function<const LineScores*()> scores) {
    model_.SetLineScores(scores);
    scoresToPrepare_ = std::move(scores);
  }
  void ShowMissingListMessage();
  void RequestEnd();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnNcDestroy();

  bool OnCreate();
  void OnGetMinMaxInfo(MINMAXINFO& info) const;
  void OnComboNotification(WORD code);
  void FitComboToClient();
  void DoWorkAfterShowing();
  int FittedOuterHeight() const;
  int Scaled(int pixels) const;

  bool OnFieldKeyDown(UINT message, WPARAM key, LPARAM flags) override;
  void OnFieldCharacter(const std::wstring& character) override;
  void OnFieldEdit(const std::function<void()>& edit) override;
  bool OnFieldWheel(int delta) override;
  bool ApplyCompletion(std::u16string_view character, std::optional<Utf16ListSearchResult>& listSearch);
  void FollowEdit(const std::optional<Utf16ListSearchResult>& listSearch);
  void Move(int rows);
  void ShowChoice(const PickerModel::Shown& shown);
  // The field's text as the model holds it, when a control wrote it on its own.
  void CatchUpWithField();
  HWND OpenList() const;

  // Finding (picker_finding_win32.cpp).
  void ShowSearch();
  void SearchSlice();
  void OnFoundClicked(std::size_t row);
  bool OnFoundListMessage(UINT message, LPARAM lParam);
  bool FoundListToPrepare() const;
  bool ScoresToPrepare() const;

  // Filling in a snippet's fields (picker_filling_win32.cpp).
  EnterTarget EnterTargetOf(int line);
  void StartFilling(FillingStage stage);
  bool OnFillingKeyDown(UINT message, WPARAM key, KeyModifiers modifiers);
  void OnFillingCharacter(const std::wstring& character);
  void OnFillingEdit(const std::function<void()>& edit);
  void OnFillingComboNotification(WORD code);
  void ShowFillingField();
  void LeaveFilling();

  // Handlers.
  void FormClose() { formClose_(); }
  void Quit() { CloseRequest(); }
  void CloseRequest();

  HandlerBoundary boundary_;
  PickerModel model_;
  DropDown dropDown_;
  PickerField field_;
  PickerPreview preview_;
  FoundList found_;
  std::function<bool()> findOn_;
  std::function<const LineScores*()> scoresToPrepare_;
  std::optional<std::uint32_t> shownSearch_;  // the model's search that the found list shows
  std::function<TemplateSystem()> templateSystem_;
  std::optional<FillingStage> filling_;  // while the user fills in a snippet's fields
  std::u16string captionBeforeFilling_;
  bool foundBeforeFilling_ = false;  // the found list was open when the filling began
  PickerKeys keys_;
  std::function<void()> formClose_;
  CreateHandler formCreate_;
  std::function<void()> afterShowing_;
  bool idleWorkFailed_ = false;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  int dpi_ = 96;
  int outerHeight_ = 0;
  bool deactivationBound_ = false;
  bool endRequested_ = false;
  bool closeInProgress_ = false;
};

}  // namespace tavrin
