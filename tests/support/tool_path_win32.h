#pragma once
// Where a test finds the build's tools: a test program lies two folders below the
// build tree (tests\win\win_tests.exe), the tools in its tools\ folder.
#include <windows.h>

#include <string>

namespace tavrin::testing {

inline std::string ToolPath(const char* fileName) {
  char self[MAX_PATH] = {};
  std::string path(self, GetModuleFileNameA(nullptr, self, MAX_PATH));
  for (int level = 0; level < 3; ++level) path.resize(path.find_last_of('\\'));
  return path + "\\tools\\" + fileName;
}

}  // namespace tavrin::testing
