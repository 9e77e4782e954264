#include "files/snippet_file_win32.h"

#include <windows.h>

#include <memory>
#include <new>

#include "common/text_convert_win32.h"
#include "common/unique_handle_win32.h"
#include "files/file_errors.h"
#include "files/file_system_win32.h"

namespace tavrin {
namespace {

// Lists of 2 GiB and more are not supported; they are refused like a file that
// cannot be opened.
constexpr DWORD kMaxListFileSize = 0x7FFFFFFF;

// The file's size, learned by seeking to its end and back; false when it cannot be
// learned or is too large.
bool MeasureFile(HANDLE file, DWORD& size) {
  LONG high = 0;
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(file, 0, &high, FILE_END);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return false;
  if (high != 0 || low > kMaxListFileSize) return false;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  size = low;
  return true;
}

// The whole file in one read, into a buffer that a code-page list keeps for the run
// and a Unicode list converts once and lets go. Nothing half-read is handed on: a
// file that cannot be measured or read whole is refused like one that cannot be
// opened.
ListFileBytes ReadWhole(const std::u16string& path) {
  const UniqueFile file(CreateFileW(WideCString(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD size = 0;
  if (!file.Valid() || !MeasureFile(file.Get(), size)) throw EFOpenError(Utf16ToUtf8(path));
  // Not zeroed first: the read fills it, and zeroing a large list costs as much again.
  std::shared_ptr<char[]> bytes(new char[size + 1]);
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.get(), size, &read, nullptr) || read != size) throw EFOpenError(Utf16ToUtf8(path));
  return {std::move(bytes), size};
}

// A list too large for the process's memory (a 32-bit process has little) is refused
// like one that cannot be read, instead of ending the program.
template <class Work>
auto RefusedWhenOutOfMemory(const std::u16string& listFilePath, Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw EFOpenError(Utf16ToUtf8(listFilePath));
  }
}

}  // namespace

const std::shared_ptr<const ListSystem>& DesktopListSystem() {
  static const auto system = std::make_shared<const ListSystem>(
      ListSystem{IsAnsiLeadByte,
                 [] { return std::make_shared<const CaseFold>(AnsiCaseFold()); },
                 [] { return std::make_shared<const Utf16CaseFold>(SystemUtf16CaseFold()); },
                 {Utf16ToAnsiExactly, AnsiToUtf16}});
  return system;
}

ListFileBytes ReadListFile(const std::u16string& listFilePath) {
  return RefusedWhenOutOfMemory(listFilePath, [&] { return ReadWhole(listFilePath); });
}

SnippetList CutListFile(const std::u16string& listFilePath, ListFileBytes file) {
  const std::size_t size = file.Size;
  return RefusedWhenOutOfMemory(listFilePath,
                                [&] { return ReadSnippetList(std::move(file.Bytes), size, DesktopListSystem()); });
}

SnippetList LoadSnippetList(const std::u16string& listFilePath) {
  return CutListFile(listFilePath, ReadListFile(listFilePath));
}

void CreateEmptyListFile(const std::u16string& listFilePath) { CreateEmptyFile(listFilePath); }

}  // namespace tavrin
