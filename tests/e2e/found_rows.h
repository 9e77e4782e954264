#pragma once
// The found list of a picker, read from outside: whether it shows, and its rows' lines.
#include <windows.h>

#include <ostream>
#include <vector>

#include "driver.h"

namespace tavrin::e2e {

// The item data of the found list's last row while the search runs.
constexpr LRESULT kSearchingRow = -2;

// The found list: a pop-up list box of the process; its rows' item data are lines.
struct FoundRows {
  bool shown = false;
  std::vector<LRESULT> lines;
  bool operator==(const FoundRows&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FoundRows& rows) {
  out << (rows.shown ? "shown:" : "hidden:");
  for (const LRESULT line : rows.lines) out << ' ' << line;
  return out;
}

inline FoundRows ReadFound(DWORD processId) {
  FoundRows rows;
  const HWND list = WaitForTopLevel(processId, L"ListBox", false, 0);
  if (!list || !IsWindowVisible(list)) return rows;
  rows.shown = true;
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) rows.lines.push_back(SendMessageW(list, LB_GETITEMDATA, row, 0));
  return rows;
}

inline FoundRows Shown(std::vector<LRESULT> lines) { return {true, std::move(lines)}; }
inline const FoundRows kHidden;

inline FoundRows WaitForFound(DWORD processId, const FoundRows& expected, DWORD deadlineMs = kDeadlineMs) {
  return Eventually([&] { return ReadFound(processId); }, expected, deadlineMs);
}

}  // namespace tavrin::e2e
