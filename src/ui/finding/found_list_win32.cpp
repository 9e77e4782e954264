#include "ui/finding/found_list_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "ui/common/idle_slice_win32.h"

namespace tavrin {
namespace {

constexpr UINT_PTR kListSubclassId = 4;
constexpr int kMaxRows = 8;  // as many as the drop-down shows
constexpr double kSliceMs = 6.0;

}  // namespace

FoundList::~FoundList() {
  if (fonts_.Strong) DeleteObject(fonts_.Strong);
}

void FoundList::Attach(HWND owner, HWND below, HFONT font, std::function<void(std::size_t row)> clicked) {
  owner_ = owner;
  below_ = below;
  fonts_.Plain = font;
  clicked_ = std::move(clicked);
  LOGFONTW strong{};
  if (fonts_.Strong || !GetObjectW(font, sizeof(strong), &strong)) return;
  strong.lfWeight = FW_BOLD;
  fonts_.Strong = CreateFontIndirectW(&strong);
}

// Made at the first search. An owned pop-up above the picker, never activated.
bool FoundList::EnsureList() {
  if (list_) return true;
  if (!owner_) return false;
  list_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"ListBox", L"",
                          WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_NOINTEGRALHEIGHT, 0,
                          0, 0, 0, owner_, nullptr, nullptr, nullptr);
  if (!list_) return false;
  SetWindowSubclass(list_, ListProc, kListSubclassId, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

std::size_t FoundList::Entries() const { return search_ ? search_->Count() : 0; }

LRESULT FoundList::RowData(std::size_t row) const {
  if (!search_) return LB_ERR;
  if (row < Entries()) return search_->LineAt(row);
  if (row == Entries() && lastRow_) return static_cast<LRESULT>(*lastRow_);
  return LB_ERR;
}

// The key that starts a search pays for nothing but the search's words: the list box
// is made between messages (Prepare, or the first slice at the latest).
void FoundList::Start(const SnippetList& list, const WordSearch& search, std::u16string_view fieldText) {
  snippets_ = &list;
  search_ = &search;
  marker_ = MatchMarker(list, fieldText);
  // A list already open stays open, saying that it searches, rather than blinking.
  lastRow_.reset();
  if (Showing()) lastRow_ = kSearchingRow;
  firstSlice_ = true;
  closedByChoice_ = false;
  if (!list_) return;
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetRows();
}

void FoundList::End() {
  search_ = nullptr;
  lastRow_.reset();
  Hide();
  if (list_) SetRows();
}

void FoundList::Hide() {
  if (Showing()) ShowWindow(list_, SW_HIDE);
}

bool FoundList::SearchSlice(const std::function<bool()>& step, const std::function<int()>& chosenRow) {
  if (!SearchPending()) return false;
  if (!EnsureList()) {
    search_ = nullptr;
    return false;
  }
  const LRESULT selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  const LRESULT selectedLine = selected >= 0 ? RowData(static_cast<std::size_t>(selected)) : LB_ERR;
  const IdleSlice slice(kSliceMs);
  const bool first = std::exchange(firstSlice_, false);
  // The first slice ends at the first screenful, so that it shows at once.
  while (!step() && !slice.Over()) {
    if (first && Entries() >= kMaxRows) break;
  }
  lastRow_ = LastRowNow();
  // A waiting message (a key) goes first and the rows catch up at the next slice,
  // unless the selected row's line has moved: the rows must never say another line.
  const bool selectedMoved = selected >= 0 && RowData(static_cast<std::size_t>(selected)) != selectedLine;
  if (!selectedMoved && !search_->Done() && IdleSlice::MessageWaiting()) return false;
  return ShowChanges(chosenRow());
}

std::optional<ULONG_PTR> FoundList::LastRowNow() const {
  if (!search_->Done()) return kSearchingRow;
  if (search_->Beyond() > 0) return kMoreRow;
  return std::nullopt;
}

FoundList::RowCounts FoundList::Counts() const {
  if (!search_) return {0, 0, 0, lastRow_};
  return {search_->Count(), search_->Changes(), search_->Beyond(), lastRow_};
}

// Shows what the search holds now. Entries found since may stand above others, which
// moved those down, and the chosen row with them. When nothing changed nothing is
// redrawn: repainting every row at every slice would double the search's time.
bool FoundList::ShowChanges(int chosenRow) {
  if (Counts() == shown_) return false;
  SetRows();
  Select(chosenRow);
  if (!closedByChoice_) ShowRows();
  return true;
}

void FoundList::ShowChosen(int row) {
  if (!search_ || !EnsureList()) return;
  lastRow_ = LastRowNow();
  if (Counts() != shown_) SetRows();
  Select(row);
  if (!closedByChoice_) ShowRows();
}

void FoundList::Select(int row) {
  const LRESULT selected = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  if (selected != row) SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void FoundList::SetRows() {
  shown_ = Counts();
  SendMessageW(list_, LB_SETCOUNT, Rows(), 0);
  InvalidateRect(list_, nullptr, FALSE);
}

// Opens below the field, twice as wide as it so that more of each text shows, at most 8
// rows high; or hides when a finished search holds nothing.
void FoundList::ShowRows() {
  const auto count = static_cast<int>(Rows());
  if (count <= 0) return Hide();
  RECT field{};
  GetWindowRect(below_, &field);
  const auto rowHeight = static_cast<int>(SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0));
  const int height = std::min(count, kMaxRows) * rowHeight + 2 * GetSystemMetrics(SM_CYBORDER);
  const RECT place = FoundListPlace(field, {2 * (field.right - field.left), height});
  SetWindowPos(list_, HWND_TOP, place.left, place.top, place.right - place.left, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void FoundList::Scroll(int wheelDelta) {
  constexpr int kRowsPerNotch = 3;
  const auto top = static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
  const int rows = -wheelDelta * kRowsPerNotch / WHEEL_DELTA;
  SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(top + rows, 0)), 0);
}

void FoundList::OnMeasureItem(MEASUREITEMSTRUCT& item) const {
  item.itemHeight = static_cast<UINT>(std::max<LRESULT>(SendMessageW(below_, CB_GETITEMHEIGHT, 0, 0), 1));
}

void FoundList::OnDrawItem(const DRAWITEMSTRUCT& item) const {
  const LRESULT data = RowData(item.itemID);
  if (!snippets_ || data == LB_ERR) return;
  const FoundRow row = FoundRowContent(*snippets_, static_cast<ULONG_PTR>(data), search_->Beyond(), marker_);
  DrawFoundRow(item, fonts_.Strong ? fonts_ : RowFonts{fonts_.Plain, fonts_.Plain}, row);
}

// A click chooses the row under it; the list never takes the focus or the activation
// from the field, which a click would otherwise give it.
LRESULT CALLBACK FoundList::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* found = reinterpret_cast<FoundList*>(self);
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      found->OnClick(lParam);
      return 0;
    case WM_LBUTTONUP:
      return 0;
    case LB_GETITEMDATA:
      return found->RowData(wParam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(list, ListProc, kListSubclassId);
      found->list_ = nullptr;
      break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

void FoundList::OnClick(LPARAM point) {
  const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, point);
  const auto row = static_cast<std::size_t>(LOWORD(hit));
  if (HIWORD(hit) != 0 || row >= Entries()) return;
  closedByChoice_ = true;  // rows found later do not open it again
  Hide();
  if (clicked_) clicked_(row);
}

}  // namespace tavrin
