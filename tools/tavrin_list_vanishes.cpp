// A test copy of Tavrin.exe whose list file goes away between its presence test and
// its read, as when another program removes it at that moment.
#include <windows.h>

#include <string>

#include "app/program_win32.h"
#include "files/file_system_win32.h"

namespace {

bool PresentThenRemoved(const std::u16string& path) {
  const bool present = tavrin::FileIsPresent(path);
  if (present) DeleteFileW(reinterpret_cast<const wchar_t*>(path.c_str()));
  return present;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  return tavrin::RunTavrin(instance, showCommand, PresentThenRemoved);
}
