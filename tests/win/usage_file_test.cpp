// The usage file through the real file system: written whole and read back, left as
// it was where it cannot be read or written, and shared by two pickers through its
// lock. Other processes are the test tool usage_peer.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "../support/ansi_paths_win32.h"
#include "../support/temp_folder_win32.h"
#include "../support/tool_path_win32.h"
#include "common/text_convert_win32.h"
#include "common/unique_handle_win32.h"
#include "files/snippet_file_win32.h"
#include "usage/usage_file_win32.h"
#include "usage/usage_lines.h"

using tavrin::UsageFile;
using tavrin::UsageMemory;
using tavrin::UsageUpdate;
using tavrin::testing::TempFolder;

namespace tavrin {
void PrintTo(UsageUpdate update, std::ostream* out) {
  constexpr const char* kNames[] = {"Written", "NotKept", "Busy", "LeftAlone", "Failed"};
  *out << kNames[static_cast<int>(update)];
}
}  // namespace tavrin

namespace {

constexpr std::int64_t kNow = 1'800'000'000;
constexpr DWORD kProcessWait = 20000;

// "count last-use occurrence name" of each entry, UTF-8, one line each.
std::string Rendered(const UsageMemory& memory) {
  std::string text;
  for (const tavrin::UsageEntry& entry : memory.Entries()) {
    text += std::to_string(entry.Count) + " " + std::to_string(entry.LastUse) + " " +
            std::to_string(entry.Key.Occurrence) + " " + entry.Key.Name + "\n";
  }
  return text;
}

std::optional<std::string> BytesOf(const std::u16string& path) {
  return tavrin::testing::ReadFileBytes(std::wstring(tavrin::AsWide(path)));
}

bool WriteFileBytes(const std::u16string& path, std::string_view bytes) {
  const tavrin::UniqueFile file(
      CreateFileW(tavrin::WideCString(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file.Valid() && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool Exists(const std::u16string& path) {
  return GetFileAttributesW(tavrin::WideCString(path)) != INVALID_FILE_ATTRIBUTES;
}

// A list file and its usage file in a folder of their own.
struct ListAndUsage {
  std::u16string listPath;
  tavrin::SnippetList list;
  UsageFile usage;

  ListAndUsage(const std::u16string& folder, const std::u16string& listName, std::string_view listBytes)
      : listPath(folder + u"\\" + listName),
        list((WriteFileBytes(listPath, listBytes), tavrin::LoadSnippetList(listPath))),
        usage(tavrin::UsageFilePathFor(listPath)) {}
};

std::u16string FolderIn(const TempFolder& temp, const std::u16string& name) {
  const std::u16string folder = tavrin::testing::Utf16(temp.Path()) + u"\\" + name;
  EXPECT_TRUE(CreateDirectoryW(tavrin::WideCString(folder), nullptr)) << GetLastError();
  return folder;
}

std::u16string NewEventName() {
  static int counter = 0;
  return u"TavrinUsageTest-" + tavrin::AnsiToUtf16(std::to_string(GetCurrentProcessId())) + u"-" +
         tavrin::AnsiToUtf16(std::to_string(++counter));
}

// A usage_peer run with the given arguments.
class Peer {
 public:
  explicit Peer(const std::u16string& arguments) {
    std::wstring commandLine = L"\"" + tavrin::AnsiToWide(tavrin::testing::ToolPath("usage_peer.exe")) + L"\" " +
                               std::wstring(tavrin::AsWide(arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        << GetLastError();
    process_.Reset(info.hProcess);
    tavrin::UniqueKernelHandle thread(info.hThread);
  }
  ~Peer() {
    if (process_.Valid() && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.Get(), 1);
  }

  // The exit code, or -1 when it does not end in time.
  int Wait() {
    if (WaitForSingleObject(process_.Get(), kProcessWait) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return static_cast<int>(code);
  }

 private:
  tavrin::UniqueKernelHandle process_;
};

class Event {
 public:
  Event() : name_(NewEventName()), event_(CreateEventW(nullptr, TRUE, FALSE, tavrin::WideCString(name_))) {}
  const std::u16string& Name() const { return name_; }
  bool Await() const { return WaitForSingleObject(event_.Get(), kProcessWait) == WAIT_OBJECT_0; }
  void Set() const { SetEvent(event_.Get()); }

 private:
  std::u16string name_;
  tavrin::UniqueKernelHandle event_;
};

// A peer that holds the file open, sharing nothing or reading only, while it lives.
class HeldOpen {
 public:
  HeldOpen(const std::u16string& path, const char16_t* share)
      : peer_(u"hold \"" + path + u"\" " + share + u" " + ready_.Name() + u" " + release_.Name()) {
    EXPECT_TRUE(ready_.Await()) << "the peer did not open the file";
  }
  ~HeldOpen() {
    release_.Set();
    EXPECT_EQ(peer_.Wait(), 0);
  }

 private:
  Event ready_;
  Event release_;
  Peer peer_;
};

}  // namespace

// Both kinds of list, in a folder and by a list name beyond the code page: the file
// beside the list holds the names in UTF-8, and the list itself is never written.
TEST(UsageFile, NotesInsertionsInAFileBesideTheListAndReadsThemBack) {
  struct Row {
    const char* behaviour;
    std::u16string folder;
    std::u16string listName;
    std::string listBytes;
    std::string rendered;  // after noting lines 2, 0 and 2
  };
  const Row rows[] = {
      {"a code-page list", u"plain", u"tavrin.dat", "sig=a\r\n\x83\x5C=b\r\nSIG=c\r\n",
       "2 1800000000 1 SIG\n1 1800000000 0 \xE3\x82\xBD\n"},
      {"a UTF-8 list in a folder beyond the code page", u"메모 𠮷", u"메모.dat", "sig=a\r\n😀=b\r\n𠮷=c\r\n",
       "2 1800000000 0 𠮷\n1 1800000000 0 😀\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const TempFolder temp;
    ListAndUsage files(FolderIn(temp, row.folder), row.listName, row.listBytes);
    EXPECT_EQ(files.usage.Path(), files.listPath + u".usage");
    EXPECT_TRUE(files.usage.Read().Entries().empty()) << "a missing file reads as empty";

    for (const std::uint32_t line : {2u, 1u, 2u}) {
      EXPECT_EQ(files.usage.NoteInsertion(files.list, line, kNow), UsageUpdate::Written);
    }
    EXPECT_EQ(Rendered(files.usage.Read()), row.rendered);
    EXPECT_EQ(BytesOf(files.listPath), row.listBytes);
    EXPECT_TRUE(BytesOf(files.usage.Path())->starts_with("TavrinUsage 1\r\n"));
    EXPECT_FALSE(Exists(files.usage.Path() + u".tmp"));
  }
}

// What could not be read is never written over; what is damaged is rewritten whole.
TEST(UsageFile, AFileItCannotReadIsLeftAloneAndADamagedOneIsRewritten) {
  struct Row {
    const char* behaviour;
    std::string bytes;
    std::string read;
    UsageUpdate update;
    std::string after;  // the file's entries after the update
  };
  const Row rows[] = {
      {"a damaged line", "TavrinUsage 1\r\n1\t1\t0\tsig\r\ngarbage\r\n2\t2\t0\tmail\r\n", "1 1 0 sig\n2 2 0 mail\n",
       UsageUpdate::Written, "2 1800000000 0 sig\n2 2 0 mail\n"},
      {"garbage", "\xFF\xFE\x00garbage", "", UsageUpdate::Written, "1 1800000000 0 sig\n"},
      {"a later version", "TavrinUsage 2\r\nnew things\r\n", "", UsageUpdate::LeftAlone, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const TempFolder temp;
    ListAndUsage files(FolderIn(temp, u"list"), u"mail.dat", "sig=a\r\nmail=b\r\n");
    ASSERT_TRUE(WriteFileBytes(files.usage.Path(), row.bytes));
    EXPECT_EQ(Rendered(files.usage.Read()), row.read);
    EXPECT_EQ(files.usage.NoteInsertion(files.list, 0, kNow), row.update);
    if (row.update == UsageUpdate::LeftAlone) {
      EXPECT_EQ(BytesOf(files.usage.Path()), row.bytes);
    } else {
      EXPECT_EQ(Rendered(UsageMemory::Parse(*BytesOf(files.usage.Path()))), row.after);
    }
  }
}

// Another program holds the file open: sharing nothing, it can be neither read nor
// replaced; sharing reading, it can be read but not replaced. Either way the file
// stays as it was, no temporary file is left, and nothing waits long.
TEST(UsageFile, AFileHeldOpenByAnotherProgramStaysAsItWas) {
  const TempFolder temp;
  ListAndUsage files(FolderIn(temp, u"list"), u"mail.dat", "sig=a\r\nmail=b\r\n");
  ASSERT_EQ(files.usage.NoteInsertion(files.list, 1, kNow), UsageUpdate::Written);
  const std::optional<std::string> before = BytesOf(files.usage.Path());

  {
    const HeldOpen held(files.usage.Path(), u"none");
    EXPECT_TRUE(files.usage.Read().Entries().empty());
    EXPECT_EQ(files.usage.NoteInsertion(files.list, 0, kNow), UsageUpdate::LeftAlone);
  }
  EXPECT_EQ(BytesOf(files.usage.Path()), before);
  {
    const HeldOpen held(files.usage.Path(), u"read");
    EXPECT_EQ(Rendered(files.usage.Read()), "1 1800000000 0 mail\n");
    EXPECT_EQ(files.usage.NoteInsertion(files.list, 0, kNow), UsageUpdate::Failed);
    EXPECT_FALSE(Exists(files.usage.Path() + u".tmp"));
  }
  EXPECT_EQ(BytesOf(files.usage.Path()), before);
  EXPECT_EQ(files.usage.NoteInsertion(files.list, 0, kNow), UsageUpdate::Written) << "free again";
}

// A folder that cannot be written to (gone, or a name the temporary file cannot
// take), a read-only file, and a line whose name the file cannot hold: nothing is
// written, nothing thrown.
TEST(UsageFile, AWriteThatCannotHappenChangesNothing) {
  const TempFolder temp;
  const std::string longName(UsageMemory::kMaxNameBytes + 1, 'n');
  ListAndUsage files(FolderIn(temp, u"list"), u"mail.dat", "sig=a\r\n" + longName + "=b\r\n");
  EXPECT_EQ(files.usage.NoteInsertion(files.list, 1, kNow), UsageUpdate::NotKept);
  EXPECT_EQ(files.usage.NoteInsertion(files.list, 7, kNow), UsageUpdate::NotKept);
  EXPECT_FALSE(Exists(files.usage.Path()));

  ASSERT_TRUE(CreateDirectoryW(tavrin::WideCString(files.usage.Path() + u".tmp"), nullptr));
  EXPECT_EQ(files.usage.NoteInsertion(files.list, 0, kNow), UsageUpdate::Failed);
  EXPECT_FALSE(Exists(files.usage.Path()));

  // A read-only file is kept as it is.
  ASSERT_TRUE(RemoveDirectoryW(tavrin::WideCString(files.usage.Path() + u".tmp")));
  ASSERT_EQ(files.usage.NoteInsertion(files.list, 0, kNow), UsageUpdate::Written);
  ASSERT_TRUE(SetFileAttributesW(tavrin::WideCString(files.usage.Path()), FILE_ATTRIBUTE_READONLY));
  const std::optional<std::string> readOnly = BytesOf(files.usage.Path());
  EXPECT_EQ(files.usage.NoteInsertion(files.list, 0, kNow), UsageUpdate::LeftAlone);
  EXPECT_EQ(BytesOf(files.usage.Path()), readOnly);
  EXPECT_EQ(Rendered(files.usage.Read()), "1 1800000000 0 sig\n") << "and still read";

  const UsageFile elsewhere(tavrin::UsageFilePathFor(files.listPath + u"-gone\\mail.dat"));
  EXPECT_EQ(elsewhere.NoteInsertion(files.list, 0, kNow), UsageUpdate::Failed);
  EXPECT_TRUE(elsewhere.Read().Entries().empty());
}

// A second picker notes its insertion while the first holds the lock between its read
// and its write: the second waits, reads what the first wrote, and both insertions
// are kept.
TEST(UsageFile, AnUpdateByAnotherPickerBetweenReadAndWriteIsNotLost) {
  const TempFolder temp;
  ListAndUsage files(FolderIn(temp, u"list"), u"mail.dat", "sig=a\r\nmail=b\r\n");
  const Event started;
  std::optional<Peer> second;
  {
    const tavrin::UsageLock lock(files.usage.Path(), 0);
    ASSERT_TRUE(lock.Held());
    UsageMemory memory = files.usage.Read();
    second.emplace(u"note \"" + files.listPath + u"\" 1 20000 " + started.Name());
    ASSERT_TRUE(started.Await());
    Sleep(300);  // the second picker is at the lock now; without it, it would have written
    memory.Note(*tavrin::UsageKeyOf(files.list, 0), kNow);
    ASSERT_TRUE(files.usage.Write(memory));
  }
  EXPECT_EQ(second->Wait(), static_cast<int>(UsageUpdate::Written));
  const UsageMemory after = files.usage.Read();
  ASSERT_EQ(after.Entries().size(), 2u) << Rendered(after);
  EXPECT_EQ(after.Entries()[0].Key.Name, "sig");
  EXPECT_EQ(after.Entries()[1].Key.Name, "mail");
}

// A lock held longer than the wait is given up on, and nothing is written; a lock
// whose holder ended without giving it back is taken.
TEST(UsageFile, ALockHeldTooLongIsGivenUpAndOneLeftByADeadPickerIsTaken) {
  const TempFolder temp;
  ListAndUsage files(FolderIn(temp, u"list"), u"mail.dat", "sig=a\r\nmail=b\r\n");
  {
    const tavrin::UsageLock lock(files.usage.Path(), 0);
    Peer second(u"note \"" + files.listPath + u"\" 1 100 " + NewEventName());
    EXPECT_EQ(second.Wait(), static_cast<int>(UsageUpdate::Busy));
  }
  EXPECT_FALSE(Exists(files.usage.Path()));

  // The lock outlives its holder only while another picker has it open too.
  const Event taken;
  const Event end;
  Peer dying(u"abandon \"" + files.usage.Path() + u"\" " + taken.Name() + u" " + end.Name());
  ASSERT_TRUE(taken.Await());
  const tavrin::UsageLock waiting(files.usage.Path(), 0);
  EXPECT_FALSE(waiting.Held());
  end.Set();
  ASSERT_EQ(dying.Wait(), 0);
  EXPECT_EQ(files.usage.NoteInsertion(files.list, 0, kNow, 1000), UsageUpdate::Written);
}
