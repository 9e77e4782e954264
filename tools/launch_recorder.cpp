// Stands in for the editor that Ctrl+D starts: writes what it was started with and
// exits. The first line is the whole command line as the system passed it, the
// following lines are argv as the C runtime splits it, one word per line. The record
// goes to the file named by TAVRIN_RECORD, else to launch_record.txt beside this
// program.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "common/ansi_text.h"
#include "common/text_convert_win32.h"
#include "record_file_win32.h"

namespace {

std::string OwnPath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

std::string RecordPath() {
  if (const char* fromEnvironment = std::getenv("TAVRIN_RECORD"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  const std::string self = OwnPath();
  const std::size_t lastSeparator = tavrin::FindLastCharOf(self, "\\/:", tavrin::IsAnsiLeadByte);
  const std::size_t folderLength = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
  return self.substr(0, folderLength) + "launch_record.txt";
}

}  // namespace

int main(int argc, char** argv) {
  std::string record = GetCommandLineA();
  record += '\n';
  for (int i = 0; i < argc; ++i) {
    record += argv[i];
    record += '\n';
  }
  return tavrin::tools::WriteRecordFile(RecordPath(), record) ? 0 : 1;
}
