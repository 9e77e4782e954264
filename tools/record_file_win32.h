#pragma once
// Writes a test record in one piece: the bytes go to a temporary file beside the
// target, which then replaces the target, so a reader never sees half a record.
#include <windows.h>

#include <string>
#include <string_view>

namespace tavrin::tools {

inline bool WriteRecordFile(const std::wstring& path, std::string_view bytes) {
  const std::wstring temporary = path + L".tmp";
  const HANDLE file =
      CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return wrote && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// A path of the code page (a test's own, or one from the environment).
inline bool WriteRecordFile(const std::string& ansiPath, std::string_view bytes) {
  const int size = static_cast<int>(ansiPath.size());
  std::wstring path(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, ansiPath.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansiPath.data(), size, path.data(), static_cast<int>(path.size()));
  return WriteRecordFile(path, bytes);
}

}  // namespace tavrin::tools
