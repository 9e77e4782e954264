#pragma once
// The memory of use in its file beside the list. Nothing here stops or slows the
// picker: a file that is missing, locked, unreadable or damaged reads as what could
// be read of it, and every failure to write leaves the old file as it was.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "common/unique_handle_win32.h"
#include "files/snippet_list.h"
#include "usage/usage_memory.h"

namespace tavrin {

enum class UsageUpdate {
  Written,    // the file holds the insertion
  NotKept,    // the line has no name the file can hold
  Busy,       // another picker held the file's lock for longer than the wait
  LeftAlone,  // the file is there but could not be read, is read-only, or is a later Tavrin's
  Failed,     // the write failed (a read-only folder, a full disk): the old file stays
};

// The lock that every picker holds around reading, updating and writing one usage
// file: a mutex named after the file's full path, taken on construction and given
// back on destruction. A lock whose last holder ended without giving it back is
// taken: that holder wrote its file whole or not at all.
class UsageLock {
 public:
  UsageLock(const std::u16string& usagePath, DWORD waitMilliseconds);
  ~UsageLock();
  UsageLock(const UsageLock&) = delete;
  UsageLock& operator=(const UsageLock&) = delete;

  bool Held() const { return held_; }

 private:
  UniqueKernelHandle mutex_;
  bool held_ = false;
};

class UsageFile {
 public:
  static constexpr DWORD kLockWaitMilliseconds = 500;

  explicit UsageFile(std::u16string path) : path_(std::move(path)) {}

  // What could be read of the file; empty when it is missing, locked or unreadable.
  UsageMemory Read() const noexcept;

  // The file with the memory's text, written whole to a temporary file beside it and
  // put in its place in one step; false, and no temporary file left, when that
  // fails. The caller holds the lock.
  bool Write(const UsageMemory& memory) const noexcept;

  // One more insertion of `line` at `now`: takes the lock, reads the file, notes the
  // line and writes the file. Never throws.
  UsageUpdate NoteInsertion(const SnippetList& list, std::uint32_t line, std::int64_t now,
                            DWORD lockWaitMilliseconds = kLockWaitMilliseconds) const noexcept;

  const std::u16string& Path() const { return path_; }

 private:
  std::u16string path_;
};

// The system's clock as UTC seconds since 1970, as the memory keeps times.
std::int64_t UsageClockNow();

}  // namespace tavrin
