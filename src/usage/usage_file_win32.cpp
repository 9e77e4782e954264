#include "usage/usage_file_win32.h"

#include <exception>
#include <optional>
#include <vector>

#include "common/text_convert_win32.h"
#include "usage/usage_lines.h"

namespace tavrin {
namespace {

// A file that another picker is putting in place can refuse an open for a moment.
constexpr int kOpenAttempts = 3;
constexpr DWORD kOpenRetryMilliseconds = 5;

enum class FileState { Missing, Read, Unreadable };

struct FileBytes {
  FileState State = FileState::Unreadable;
  std::string Bytes;
};

// Reads one byte more than the memory reads, so that it knows the file goes on.
FileBytes ReadFrom(HANDLE file) {
  FileBytes read{FileState::Read, {}};
  std::vector<char> chunk(64 * 1024);
  while (read.Bytes.size() <= UsageMemory::kMaxFileBytes) {
    DWORD count = 0;
    if (!ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &count, nullptr)) return {};
    if (count == 0) break;
    read.Bytes.append(chunk.data(), count);
  }
  return read;
}

FileBytes ReadBounded(const std::u16string& path) {
  for (int attempt = 1;; ++attempt) {
    // Shares deletion, so that a picker that replaces the file is never held up.
    const UniqueFile file(CreateFileW(WideCString(path), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid()) return ReadFrom(file.Get());
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {FileState::Missing, {}};
    if (error != ERROR_SHARING_VIOLATION || attempt == kOpenAttempts) return {};
    Sleep(kOpenRetryMilliseconds);
  }
}

// A file made read-only is kept as it is, whether or not the system would replace it
// (Wine, run by an administrator, does).
bool IsReadOnly(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(WideCString(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool WriteAndFlush(const std::u16string& path, const std::string& bytes) {
  const UniqueFile file(
      CreateFileW(WideCString(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  DWORD written = 0;
  return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file.Get());
}

// The system's upper case of the path: the file system ignores letter case, and so
// must the name of its lock.
std::u16string UpperCaseFullPath(const std::u16string& path) {
  const DWORD size = GetFullPathNameW(WideCString(path), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetFullPathNameW(WideCString(path), size, full.data(), nullptr);
  full.resize(length > 0 && length < size ? length : 0);
  if (full.empty()) full.assign(AsWide(path));
  if (!full.empty()) CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  return std::u16string(AsUtf16(full));
}

// A mutex name cannot hold "\": the path goes in as a hash (64-bit FNV-1a of its units).
std::wstring LockNameFor(const std::u16string& usagePath) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const char16_t unit : UpperCaseFullPath(usagePath)) {
    hash = (hash ^ unit) * 0x100000001B3u;
  }
  std::wstring name = L"Local\\TavrinUsage-";
  for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789ABCDEF"[(hash >> shift) & 0xF];
  return name;
}

}  // namespace

UsageLock::UsageLock(const std::u16string& usagePath, DWORD waitMilliseconds)
    : mutex_(CreateMutexW(nullptr, FALSE, LockNameFor(usagePath).c_str())) {
  if (!mutex_.Valid()) return;
  const DWORD result = WaitForSingleObject(mutex_.Get(), waitMilliseconds);
  held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

UsageLock::~UsageLock() {
  if (held_) ReleaseMutex(mutex_.Get());
}

UsageMemory UsageFile::Read() const noexcept {
  try {
    const FileBytes file = ReadBounded(path_);
    return file.State == FileState::Read ? UsageMemory::Parse(file.Bytes) : UsageMemory();
  } catch (const std::exception&) {
    return UsageMemory();
  }
}

bool UsageFile::Write(const UsageMemory& memory) const noexcept {
  try {
    const std::u16string temporary = path_ + u".tmp";
    if (WriteAndFlush(temporary, memory.Serialize()) &&
        MoveFileExW(WideCString(temporary), WideCString(path_), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    DeleteFileW(WideCString(temporary));
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

UsageUpdate UsageFile::NoteInsertion(const SnippetList& list, std::uint32_t line, std::int64_t now,
                                     DWORD lockWaitMilliseconds) const noexcept {
  try {
    const std::optional<UsageKey> key = UsageKeyOf(list, line);
    if (!key) return UsageUpdate::NotKept;
    const UsageLock lock(path_, lockWaitMilliseconds);
    if (!lock.Held()) return UsageUpdate::Busy;
    const FileBytes file = ReadBounded(path_);
    if (file.State == FileState::Unreadable || IsReadOnly(path_)) return UsageUpdate::LeftAlone;
    UsageMemory memory = UsageMemory::Parse(file.Bytes);
    if (memory.IsNewerFormat()) return UsageUpdate::LeftAlone;
    memory.Note(*key, now);
    return Write(memory) ? UsageUpdate::Written : UsageUpdate::Failed;
  } catch (const std::exception&) {
    return UsageUpdate::Failed;
  }
}

std::int64_t UsageClockNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t ticks = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  constexpr std::uint64_t kTicksTo1970 = 116444736000000000u;  // 100 ns ticks from 1601 to 1970
  return ticks < kTicksTo1970 ? 0 : static_cast<std::int64_t>((ticks - kTicksTo1970) / 10000000u);
}

}  // namespace tavrin
