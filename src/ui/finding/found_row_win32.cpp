/*
 * Turns a found row's item data into what it shows, draws that row, and picks where the list
 * opens. FoundRowContent gives fixed texts for the searching and more rows, and for an entry gives
 * its name and its first preview line, each with the parts the marker matched. DrawFoundRow paints
 * the name, then a two-space gap, then the text. It draws each as alternating plain and matched
 * runs through DrawPart. FoundListPlace fits the list's rectangle to the monitor's work area
 * around the field.
 */
#include "ui/finding/found_row_win32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/text_convert_win32.h"
#include "common/text_walk.h"
#include "ui/common/preview_text.h"

namespace tavrin {
namespace {

constexpr char16_t kSearching[] = u"検索中…";
constexpr PreviewLimits kTextStart{80, 1};

// Halfway between two colours: the text of a selected row, quieter.
COLORREF Between(COLORREF a, COLORREF b) {
  // Each channel is averaged with integer division: white (255,255,255) and (0,120,215) give
  // (127,187,235).
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// The runs of a text: alternately plain and matched, from its start.
struct Run {
  std::size_t Start = 0;
  std::size_t Length = 0;
  bool Matched = false;
};

// Parts are taken in order and must not overlap; a part starting at or past `size` ends the walk,
// and one running past it is cut. With size 10 and parts {2,3},{8,5}: plain 0+2, matched 2+3,
// plain 5+3, matched 8+2.
std::vector<Run> RunsOf(std::size_t size, const std::vector<ShownPart>& parts) {
  std::vector<Run> runs;
  std::size_t pos = 0;
  for (const ShownPart& part : parts) {
    if (part.Start >= size) break;
    if (part.Start > pos) runs.push_back({pos, part.Start - pos, false});
    const std::size_t length = std::min(part.Length, size - part.Start);
    runs.push_back({part.Start, length, true});
    pos = part.Start + length;
  }
  if (pos < size) runs.push_back({pos, size - pos, false});
  return runs;
}

struct PartColours {
  COLORREF Plain;
  COLORREF Matched;
};

// Draws text from rect's left edge, its matched parts in the strong font, cut with an
// ellipsis at the right; gives the width drawn.
int DrawPart(HDC dc, const std::u16string& text, const std::vector<ShownPart>& parts, RECT rect, const RowFonts& fonts,
             PartColours colours) {
  const int left = rect.left;
  const std::wstring_view wide = AsWide(text);
  for (const Run& run : RunsOf(wide.size(), parts)) {
    // Runs beyond the right edge are not drawn; the ellipsis of the last one drawn marks the cut.
    if (rect.left >= rect.right) break;
    SelectObject(dc, run.Matched ? fonts.Strong : fonts.Plain);
    SetTextColor(dc, run.Matched ? colours.Matched : colours.Plain);
    const wchar_t* start = wide.data() + run.Start;
    const auto length = static_cast<int>(run.Length);
    SIZE size{};
    GetTextExtentPoint32W(dc, start, length, &size);
    DrawTextW(dc, start, length, &rect, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
    // The next run starts after this one's full measured extent in the font it was drawn in.
    rect.left += size.cx;
  }
  // The plain font is left selected, as DrawFoundRow selected it before the first part.
  SelectObject(dc, fonts.Plain);
  return rect.left - left;
}

}  // namespace

FoundRow FoundRowContent(const SnippetList& list, ULONG_PTR data, std::size_t beyond, const MatchMarker& marker) {
  if (data == kSearchingRow) return {kSearching, {}, true};
  // std::to_wstring would bring the whole wide printf into the program.
  if (data == kMoreRow) return {u"…ほか " + AsciiText<char16_t>(std::to_string(beyond)) + u" 件", {}, true};
  // Item data that is neither special row nor a line of the list gives an empty row.
  if (data >= list.Count()) return {};
  const auto line = static_cast<int>(data);
  const PreviewLines text = PreviewOf(list, line, kTextStart);
  // An entry with no preview line shows an empty text.
  FoundRow row{list.NameAt(data), text.empty() ? std::u16string() : text.front(), false};
  row.NameParts = marker.PartsOf(row.Name);
  row.TextParts = marker.PartsOf(row.Text);
  return row;
}

void DrawFoundRow(const DRAWITEMSTRUCT& item, const RowFonts& fonts, const FoundRow& row) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const HGDIOBJ oldFont = SelectObject(dc, fonts.Plain);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF strong = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  // On a selected row the quiet colour lies halfway between the highlight's text and its
  // background.
  const COLORREF quiet = selected ? Between(strong, GetSysColor(COLOR_HIGHLIGHT)) : GetSysColor(COLOR_GRAYTEXT);
  SIZE gap{};
  GetTextExtentPoint32W(dc, L"  ", 2, &gap);
  RECT rect = item.rcItem;
  rect.left += 2;
  const COLORREF nameColour = row.Quiet ? quiet : strong;
  // The name's plain and matched colours are the same, so its matches differ only in weight.
  rect.left += DrawPart(dc, row.Name, row.NameParts, rect, fonts, {nameColour, nameColour}) + gap.cx;
  DrawPart(dc, row.Text, row.TextParts, rect, fonts, {quiet, strong});
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

RECT FoundListPlace(const RECT& field, SIZE size) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromRect(&field, MONITOR_DEFAULTTONEAREST), &monitor)) {
    // Without the monitor's work area the list opens just below the field, unmoved.
    return {field.left, field.bottom, field.left + size.cx, field.bottom + size.cy};
  }
  const RECT& work = monitor.rcWork;
  // With the field's bottom at 700, a height of 200 and the work area's bottom at 860, 900 > 860,
  // so the list opens above.
  const bool roomBelow = field.bottom + size.cy <= work.bottom;
  const LONG top = roomBelow ? field.bottom : field.top - size.cy;
  const LONG width = std::min<LONG>(size.cx, work.right - work.left);
  // With a work area from 0 to 1920, a width of 800 and the field's left at 1500, the left edge
  // becomes min(1500, 1120) = 1120.
  const LONG left = std::max<LONG>(work.left, std::min<LONG>(field.left, work.right - width));
  return {left, top, left + width, top + size.cy};
}

}  // namespace tavrin
