#include "files/file_system_win32.h"

#include <windows.h>

#include "common/unique_handle_win32.h"
#include "files/file_errors.h"

namespace tavrin {

bool FileIsPresent(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void CreateEmptyFile(const std::string& path) {
  const UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) throw EInOutError(GetLastError());
}

}  // namespace tavrin
