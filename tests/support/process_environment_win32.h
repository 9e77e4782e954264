#pragma once
// What a test changes of its own process for as long as it runs, and what the
// programs it starts inherit: PATH and the current folder.
#include <windows.h>

#include <string>

namespace tavrin::testing {

// Puts folders (";"-separated) in front of PATH.
class PathEnvironment {
 public:
  explicit PathEnvironment(const std::string& firstFolders) {
    char old[32767] = {};
    old_.assign(old, GetEnvironmentVariableA("PATH", old, sizeof old));
    SetEnvironmentVariableA("PATH", (firstFolders + ";" + old_).c_str());
  }
  ~PathEnvironment() { SetEnvironmentVariableA("PATH", old_.c_str()); }
  PathEnvironment(const PathEnvironment&) = delete;
  PathEnvironment& operator=(const PathEnvironment&) = delete;

 private:
  std::string old_;
};

class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) {
    char old[MAX_PATH] = {};
    old_.assign(old, GetCurrentDirectoryA(MAX_PATH, old));
    SetCurrentDirectoryA(folder.c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryA(old_.c_str()); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::string old_;
};

}  // namespace tavrin::testing
