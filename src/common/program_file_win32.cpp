/*
 * Reads the program file's path, doubling the buffer from MAX_PATH until it fits.
 */
#include "common/program_file_win32.h"

#include <windows.h>

namespace tavrin {

std::u16string ProgramFilePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut.
    if (length < path.size()) {
      return std::u16string(reinterpret_cast<const char16_t*>(path.data()), length);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace tavrin
