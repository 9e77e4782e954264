// Another process at a usage file, for the tests: a second picker noting an
// insertion, a program holding the file open, or a picker that dies holding the lock.
//   usage_peer note <list file> <line> <lock wait ms> <started event>
//       loads the list, sets the event, notes the line; exits with the UsageUpdate
//   usage_peer hold <file> none|read <ready event> <release event>
//       holds the file open sharing nothing, or reading only, until released
//   usage_peer abandon <usage file> <taken event> <end event>
//       takes the file's lock, sets the first event, and on the second ends without
//       giving the lock back
#include <windows.h>
// <shellapi.h> needs <windows.h> first.
#include <shellapi.h>

#include <exception>
#include <string>
#include <vector>

#include "common/text_convert_win32.h"
#include "common/unique_handle_win32.h"
#include "files/snippet_file_win32.h"
#include "usage/usage_file_win32.h"

namespace {

constexpr int kBadArguments = 100;
constexpr DWORD kMostHeldMilliseconds = 30000;

std::vector<std::u16string> Arguments() {
  int count = 0;
  wchar_t** const words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::u16string> arguments;
  for (int i = 1; words && i < count; ++i) arguments.emplace_back(tavrin::AsUtf16(words[i]));
  LocalFree(words);
  return arguments;
}

void SetNamedEvent(const std::u16string& name) {
  const tavrin::UniqueKernelHandle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, tavrin::WideCString(name)));
  if (event.Valid()) SetEvent(event.Get());
}

int Note(const std::vector<std::u16string>& arguments) {
  const tavrin::SnippetList list = tavrin::LoadSnippetList(arguments[1]);
  const auto line = static_cast<std::uint32_t>(std::stoul(tavrin::Utf16ToUtf8(arguments[2])));
  const auto wait = static_cast<DWORD>(std::stoul(tavrin::Utf16ToUtf8(arguments[3])));
  const tavrin::UsageFile file(tavrin::UsageFilePathFor(arguments[1]));
  SetNamedEvent(arguments[4]);
  return static_cast<int>(file.NoteInsertion(list, line, tavrin::UsageClockNow(), wait));
}

int Hold(const std::vector<std::u16string>& arguments) {
  const DWORD share = arguments[2] == u"read" ? FILE_SHARE_READ : 0;
  const tavrin::UniqueFile file(CreateFileW(tavrin::WideCString(arguments[1]), GENERIC_READ, share, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return 1;
  const tavrin::UniqueKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, tavrin::WideCString(arguments[4])));
  SetNamedEvent(arguments[3]);
  WaitForSingleObject(release.Get(), kMostHeldMilliseconds);
  return 0;
}

int Abandon(const std::vector<std::u16string>& arguments) {
  const tavrin::UsageLock lock(arguments[1], kMostHeldMilliseconds);
  const tavrin::UniqueKernelHandle end(CreateEventW(nullptr, TRUE, FALSE, tavrin::WideCString(arguments[3])));
  SetNamedEvent(arguments[2]);
  WaitForSingleObject(end.Get(), kMostHeldMilliseconds);
  ExitProcess(lock.Held() ? 0 : 1);  // ends with the lock held: no destructor runs
}

}  // namespace

int main() {
  try {
    const std::vector<std::u16string> arguments = Arguments();
    if (arguments.size() == 5 && arguments[0] == u"note") return Note(arguments);
    if (arguments.size() == 5 && arguments[0] == u"hold") return Hold(arguments);
    if (arguments.size() == 4 && arguments[0] == u"abandon") return Abandon(arguments);
  } catch (const std::exception&) {
  }
  return kBadArguments;
}
