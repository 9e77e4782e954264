#pragma once
// The preview tip as the picker drives it: after every key and every choice, the tip
// shows the text of the line that the picker's model says Enter inserts, or hides.
// The refresh is a message of its own, posted once for all the changes of one key or
// click: by the time it runs, the field and the list have finished their own handling
// (a combo box reports a new current entry before it writes that entry's name into
// the field). Nothing is made before a key needs it.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/types.h"
#include "files/snippet_template.h"
#include "ui/model/picker_model.h"
#include "ui/preview/preview_tip_win32.h"

namespace tavrin {

// What the tip reads from the rest of the program when a key needs it.
struct PreviewSource {
  std::function<bool()> enabled;                     // the setting; unset: on
  std::function<std::optional<Rect32>()> caretLine;  // the line being typed, when known
};

class PickerPreview {
 public:
  static constexpr UINT kRefreshMessage = WM_APP + 2;

  void SetSource(PreviewSource source) { source_ = std::move(source); }
  // The picker window, which owns the tip and takes the refresh message, its font and
  // its dots per inch.
  void Attach(HWND owner, HFONT font, int dpi);
  // The picker window is gone, and the tip with it.
  void Forget() { owner_ = nullptr; }

  // A refresh once the message at hand has been handled.
  void RefreshSoon();
  // The combo box's notifications that change the current entry, the field's text or
  // where the open list stands ask for a refresh.
  void OnComboNotification(WORD code);
  // The picker moved: a tip on show moves with it.
  void OnPickerMoved();
  // Shows the text of the model's line for Enter; `openList`: the list open below the
  // field (the found entries or the whole list), which the tip stands clear of.
  void Refresh(const PickerModel& model, HWND openList);
  // Shows the text of a snippet being filled in, its current field marked.
  void RefreshFilling(const RenderedSnippet& snippet, HWND openList);
  void Hide();

 private:
  bool On() const { return owner_ && (!source_.enabled || source_.enabled()); }
  void Show(const PreviewLines& lines, HWND openList, std::vector<PreviewMark> marks = {});

  PreviewSource source_;
  HWND owner_ = nullptr;
  HFONT font_ = nullptr;
  int dpi_ = 96;
  bool refreshPending_ = false;
  std::optional<PreviewTip> tip_;  // made at the first text to show
};

}  // namespace tavrin
