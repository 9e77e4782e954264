#pragma once
// The program's run, from the entry to the end of the message loop: the picker window
// wired to the start-up, the editor link and the settings file.
#include <windows.h>

#include <string>

namespace tavrin {

using FileIsPresentTest = bool (*)(const std::u16string& path);

// Creates the picker window, whose creation runs the start-up sequence, shows it and
// runs the message loop until the application is told to end. `listIsPresent` is the
// presence test of the list file (a test copy of the program passes its own).
// Gives the process's exit code, always 0.
int RunTavrin(HINSTANCE instance, int showCommand, FileIsPresentTest listIsPresent);

}  // namespace tavrin
