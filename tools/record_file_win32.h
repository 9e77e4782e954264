#pragma once
// Writes a test record in one piece: the bytes go to a temporary file beside the
// target, which then replaces the target, so a reader never sees half a record.
#include <windows.h>

#include <string>
#include <string_view>

namespace tavrin::tools {

inline bool WriteRecordFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  const HANDLE file =
      CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return wrote && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace tavrin::tools
