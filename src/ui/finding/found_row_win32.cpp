#include "ui/finding/found_row_win32.h"

#include <string>

#include "common/text_convert_win32.h"
#include "common/text_walk.h"
#include "ui/common/preview_text.h"

namespace tavrin {
namespace {

constexpr char16_t kSearching[] = u"検索中…";
constexpr PreviewLimits kTextStart{80, 1};

// Halfway between two colours: the text of a selected row, quieter.
COLORREF Between(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// Draws text from rect's left edge, cut with an ellipsis at its right; gives the width drawn.
int DrawPart(HDC dc, const std::u16string& text, RECT rect, COLORREF colour) {
  if (text.empty() || rect.left >= rect.right) return 0;
  SetTextColor(dc, colour);
  const std::wstring_view wide = AsWide(text);
  const int length = static_cast<int>(wide.size());
  DrawTextW(dc, wide.data(), length, &rect, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.data(), length, &size);
  return size.cx;
}

}  // namespace

FoundRow FoundRowContent(const SnippetList& list, ULONG_PTR data, std::size_t beyond) {
  if (data == kSearchingRow) return {kSearching, {}, true};
  // std::to_wstring would bring the whole wide printf into the program.
  if (data == kMoreRow) return {u"…ほか " + AsciiText<char16_t>(std::to_string(beyond)) + u" 件", {}, true};
  if (data >= list.Count()) return {};
  const auto line = static_cast<int>(data);
  const PreviewLines text = PreviewOf(list, line, kTextStart);
  return {list.NameAt(data), text.empty() ? std::u16string() : text.front(), false};
}

void DrawFoundRow(const DRAWITEMSTRUCT& item, HFONT font, const FoundRow& row) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const HGDIOBJ oldFont = SelectObject(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF strong = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  const COLORREF quiet = selected ? Between(strong, GetSysColor(COLOR_HIGHLIGHT)) : GetSysColor(COLOR_GRAYTEXT);
  SIZE gap{};
  GetTextExtentPoint32W(dc, L"  ", 2, &gap);
  RECT rect = item.rcItem;
  rect.left += 2;
  rect.left += DrawPart(dc, row.Name, rect, row.Quiet ? quiet : strong) + gap.cx;
  DrawPart(dc, row.Text, rect, quiet);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

POINT FoundListCorner(const RECT& field, int height) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  const bool known = GetMonitorInfoW(MonitorFromRect(&field, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE;
  const bool roomBelow = !known || field.bottom + height <= monitor.rcWork.bottom;
  return {field.left, roomBelow ? field.bottom : field.top - height};
}

}  // namespace tavrin
