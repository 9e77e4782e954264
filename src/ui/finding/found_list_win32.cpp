#include "ui/finding/found_list_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "ui/window/idle_slice_win32.h"

namespace tavrin {
namespace {

constexpr UINT_PTR kListSubclassId = 4;
constexpr int kMaxRows = 8;  // as many as the drop-down shows
// A slice looks at this many lines between looks at the clock.
constexpr std::size_t kLinesPerStep = 4096;
constexpr double kSliceMs = 6.0;

}  // namespace

void FoundList::Attach(HWND owner, HWND below, HFONT font, std::function<void(int line)> chosen) {
  owner_ = owner;
  below_ = below;
  font_ = font;
  chosen_ = std::move(chosen);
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

std::size_t FoundList::Entries() const { return search_ ? search_->NameHits().size() + search_->TextHits().size() : 0; }

LRESULT FoundList::RowData(std::size_t row) const {
  if (!search_) return LB_ERR;
  const auto& names = search_->NameHits();
  const auto& texts = search_->TextHits();
  if (row < names.size()) return names[row];
  if (row < Entries()) return texts[row - names.size()];
  if (row == Entries() && lastRow_) return static_cast<LRESULT>(*lastRow_);
  return LB_ERR;
}

// The key that starts a search pays for nothing but the search's words: the list box
// is made between messages (Prepare, or the first slice at the latest).
void FoundList::Start(const SnippetList& list, std::u16string_view text) {
  snippets_ = &list;
  search_.emplace(list, text);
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
  search_.reset();
  lastRow_.reset();
  Hide();
  if (list_) SetRows();
}

void FoundList::Hide() {
  if (Showing()) ShowWindow(list_, SW_HIDE);
}

bool FoundList::SearchSlice() {
  if (!SearchPending()) return false;
  if (!EnsureList()) {
    search_.reset();
    return false;
  }
  const int currentLine = CurrentLine();
  const auto currentRow = static_cast<std::size_t>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
  const IdleSlice slice(kSliceMs);
  const bool first = std::exchange(firstSlice_, false);
  // The first slice ends at the first screenful, so that it shows at once.
  while (!search_->Advance(kLinesPerStep) && !slice.Over()) {
    if (first && Entries() >= kMaxRows) break;
  }
  lastRow_ = LastRowNow();
  // A waiting message (a key) goes first and the rows catch up at the next slice,
  // unless the current row's line has moved: the rows must never say another line.
  const bool currentMoved = currentLine >= 0 && RowData(currentRow) != currentLine;
  if (!currentMoved && !search_->Done() && IdleSlice::MessageWaiting()) return false;
  return ShowChanges(currentLine, currentRow);
}

std::optional<ULONG_PTR> FoundList::LastRowNow() const {
  if (!search_->Done()) return kSearchingRow;
  if (search_->Beyond() > 0) return kMoreRow;
  return std::nullopt;
}

FoundList::RowCounts FoundList::Counts() const {
  if (!search_) return {0, 0, 0, lastRow_};
  return {search_->NameHits().size(), search_->TextHits().size(), search_->Beyond(), lastRow_};
}

// Shows what the search holds now. Its first group grew at its end, which moved the
// second group down; the cap may have pushed the current row out. When nothing
// changed nothing is redrawn: repainting every row at every slice would double the
// search's time.
bool FoundList::ShowChanges(int currentLine, std::size_t currentRow) {
  if (Counts() == shown_) return false;
  SetRows();
  if (currentLine >= 0) {
    std::size_t row = currentRow;
    while (row < Entries() && RowData(row) != currentLine) ++row;
    SendMessageW(list_, LB_SETCURSEL, row < Entries() ? row : static_cast<WPARAM>(-1), 0);
  }
  if (!closedByChoice_) ShowRows();
  return true;
}

void FoundList::SetRows() {
  shown_ = Counts();
  SendMessageW(list_, LB_SETCOUNT, Rows(), 0);
  InvalidateRect(list_, nullptr, FALSE);
}

// Opens below the field, as wide as it, at most 8 rows high; or hides when a finished
// search holds nothing.
void FoundList::ShowRows() {
  const auto count = static_cast<int>(Rows());
  if (count <= 0) return Hide();
  RECT field{};
  GetWindowRect(below_, &field);
  const auto rowHeight = static_cast<int>(SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0));
  const int height = std::min(count, kMaxRows) * rowHeight + 2 * GetSystemMetrics(SM_CYBORDER);
  const POINT corner = FoundListCorner(field, height);
  SetWindowPos(list_, HWND_TOP, corner.x, corner.y, field.right - field.left, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

int FoundList::Move(int rows) {
  if (!list_ || Entries() == 0) return -1;
  const auto current = static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0));
  const int last = static_cast<int>(Entries()) - 1;
  const int next = current < 0 ? std::clamp(rows - 1, 0, last) : std::clamp(current + rows, 0, last);
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
  return CurrentLine();
}

int FoundList::CurrentLine() const {
  if (!list_ || !search_) return -1;
  const LRESULT current = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  if (current < 0 || static_cast<std::size_t>(current) >= Entries()) return -1;
  return static_cast<int>(RowData(static_cast<std::size_t>(current)));
}

void FoundList::Unchoose() {
  if (list_) SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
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
  DrawFoundRow(item, font_, FoundRowContent(*snippets_, static_cast<ULONG_PTR>(data), search_->Beyond()));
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
  SendMessageW(list_, LB_SETCURSEL, row, 0);
  const int line = CurrentLine();
  closedByChoice_ = true;  // rows found later do not open it again
  Hide();
  if (chosen_ && line >= 0) chosen_(line);
}

}  // namespace tavrin
