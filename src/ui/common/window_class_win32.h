#pragma once
// Registering a window class of the program once; a class that is already there (the
// window made a second time in one process) counts as registered.
#include <windows.h>

namespace tavrin {

// background: a system colour index (COLOR_BTNFACE, COLOR_INFOBK).
inline bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, int background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace tavrin
