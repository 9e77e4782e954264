// The entry of Tavrin.exe.
#include <windows.h>

#include "app/program_win32.h"
#include "files/file_system_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  // The list file's presence is checked with the file system's own test.
  return tavrin::RunTavrin(instance, showCommand, tavrin::FileIsPresent);
}
