/*
 * Tests and creates files by UTF-16 path through the wide Win32 calls; a failed attribute query
 * counts as no file.
 */
#include "files/file_system_win32.h"

#include <windows.h>

#include "common/text_convert_win32.h"
#include "common/unique_handle_win32.h"
#include "files/file_errors.h"

namespace tavrin {

bool FileIsPresent(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(WideCString(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void CreateEmptyFile(const std::u16string& path) {
  const UniqueFile file(CreateFileW(WideCString(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  // CREATE_ALWAYS truncates an existing file to zero bytes; UniqueFile closes the handle on
  // return.
  if (!file.Valid()) throw EInOutError(GetLastError());
}

}  // namespace tavrin
