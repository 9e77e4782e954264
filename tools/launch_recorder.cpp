// Stands in for the editor that Ctrl+D starts: writes what it was started with and
// exits. The first line is the whole command line as the system passed it, the
// following lines are its words as the system's own rule splits them, one to a line.
// The command line is read in UTF-16 and recorded twice: in the code page (the
// record) and in UTF-8 (the record's name with ".utf8" added), which keeps every
// character. The record goes to the file named by TAVRIN_RECORD, else to
// launch_record.txt beside this program.
#include <windows.h>
// <shellapi.h> needs <windows.h> first.
#include <shellapi.h>

#include <string>

#include "common/text_convert_win32.h"
#include "record_file_win32.h"

namespace {

std::wstring OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

std::wstring RecordPath() {
  wchar_t fromEnvironment[32768] = {};
  if (GetEnvironmentVariableW(L"TAVRIN_RECORD", fromEnvironment, 32768) > 0) return fromEnvironment;
  const std::wstring self = OwnPath();
  return self.substr(0, self.find_last_of(L"\\/:") + 1) + L"launch_record.txt";
}

// The command line, then its words.
std::wstring Record() {
  const wchar_t* const commandLine = GetCommandLineW();
  std::wstring record = commandLine;
  record += L'\n';
  int count = 0;
  wchar_t** const words = CommandLineToArgvW(commandLine, &count);
  for (int i = 0; words && i < count; ++i) {
    record += words[i];
    record += L'\n';
  }
  LocalFree(words);
  return record;
}

}  // namespace

int main() {
  const std::wstring record = Record();
  const std::wstring path = RecordPath();
  const bool utf8 = tavrin::tools::WriteRecordFile(path + L".utf8", tavrin::WideToUtf8(record));
  return utf8 && tavrin::tools::WriteRecordFile(path, tavrin::WideToAnsi(record)) ? 0 : 1;
}
