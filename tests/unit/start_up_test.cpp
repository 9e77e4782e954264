/*
 * Drives tavrin::RunStartUp against FakeStartUp, whose StartUpOs callbacks append each operation
 * to a log and can throw TavrinError at one named step. Run executes the start-up, then any work
 * it deferred through afterShowing, catching TavrinError in both, so the log and the returned
 * AppState show how far things got. Each test sets the fake's inputs (program path, command line,
 * settings, list bytes, caret, dpi), then compares the joined log and chosen AppState fields with
 * what is expected. ScaleForDpi, which the fake uses for every pixel figure, is also tested on its
 * own.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/test_list_system.h"
#include "files/file_errors.h"

using tavrin::AppState;
using tavrin::Settings;
using tavrin::SnippetList;

namespace {

// The drop-down's entries as a line of the log: a Unicode list's characters beyond
// ASCII as "?".
std::string EntriesOf(const SnippetList& list) {
  // sizeof is unevaluated, so reading Names()[0][0] is fine even for an empty list; the width of a
  // name's character unit decides at compile time whether this Visit branch is the char or the
  // char16_t kind.
  return list.Visit([](const auto& kind) {
    constexpr bool kCodePage = sizeof(kind.Names()[0][0]) == 1;
    std::string entry = kCodePage ? "entries" : "unicode entries";
    for (const auto name : tavrin::testing::NameViews(kind)) {
      entry += " [";
      // Code-page bytes are copied as they stand; a UTF-16 unit is kept only below 0x80, so each
      // unit of a surrogate pair becomes its own '?'.
      for (const auto unit : name) entry += (kCodePage || unit < 0x80) ? static_cast<char>(unit) : '?';
      entry += "]";
    }
    return entry;
  });
}

// UTF-16 paths in the log, as UTF-8.
std::string Utf8(std::u16string_view text) {
  std::string utf8;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // A high surrogate with a unit after it is joined to that unit, e.g. 0xD842 0xDFB7 gives
    // 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7; a high surrogate that is the last unit falls
    // through as a three-byte sequence.
    char32_t c = text[pos];
    if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < text.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++pos] - 0xDC00);
    // Standard UTF-8 by range: 0x20BB7 takes the four-byte branch as 0xF0, 0xA0, 0xAE, 0xB7.
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      utf8 += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      utf8 += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
               static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return utf8;
}

// A fake desktop for the start-up: records each operation and can make one fail.
struct FakeStartUp {
  // The settings, list and created files are looked for in this path's folder, as the expected
  // logs show.
  std::u16string program = u"D:\\Tools\\Tavrin.exe";
  // The word after the program name picks the list; with none, the list is named "tavrin".
  std::u16string commandLine = u"Tavrin.exe";
  // Left empty, the start-up gets no settings, logs no width and keeps the first-run defaults.
  std::optional<Settings> settings;
  bool listPresent = true;
  // Three lines whose names are "sig", "" (no '=') and "", logged as entries [sig] [] [].
  std::string listBytes = "sig=Best regards\nnote\n=x";
  tavrin::Point32 caret{400, 300};
  std::int32_t dpi = 96;
  std::string failAt;  // name of the operation that throws
  std::vector<std::string> log;
  std::function<void()> afterShowing;

  // The entry is logged before the throw, so a failing operation still appears, directly followed
  // by "error <operation>".
  void Step(const std::string& entry, const char* operation) {
    log.push_back(entry);
    if (failAt == operation) throw tavrin::TavrinError(operation);
  }

  tavrin::StartUpOs Os() {
    tavrin::StartUpOs os;
    os.isLead = tavrin::IsShiftJisLeadByte;
    os.programFilePath = [this] { return program; };
    os.commandLine = [this] { return commandLine; };
    os.openSettings = [this](const std::u16string& path) {
      Step("settings " + Utf8(path), "settings");
      return settings;
    };
    os.fileIsPresent = [this](const std::u16string& path) {
      log.push_back("present? " + Utf8(path));
      return listPresent;
    };
    os.readListFile = [this](const std::u16string& path) {
      Step("load " + Utf8(path), "load");
      // The fake hands on the Text of a CutIntoLines result together with the original byte count,
      // which cutList then reads as a whole list.
      const tavrin::CodePageSnippetList copy = tavrin::CutIntoLines(listBytes);
      return tavrin::ListFileBytes{copy.Text, listBytes.size()};
    };
    os.cutList = [](const std::u16string&, tavrin::ListFileBytes file) {
      // Function-local static: built on the first call and shared by every later run and test in
      // the process.
      static const auto system = tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte);
      const std::size_t size = file.Size;
      return tavrin::ReadSnippetList(std::move(file.Bytes), size, system);
    };
    os.createEmptyListFile = [this](const std::u16string& path) { Step("create " + Utf8(path), "create"); };
    os.locateCaret = [this](tavrin::Point32& point) {
      log.push_back("caret");
      point = caret;
    };
    // The fake scales with the real ScaleForDpi, so placement tests see the same rounding that the
    // last test checks directly.
    os.scalePixels = [this](std::int32_t pixels) { return tavrin::ScaleForDpi(pixels, dpi); };
    os.setWidth = [this](std::int32_t width) { log.push_back("width " + std::to_string(width)); };
    // Logging the entries can fail at "entries"; the failure test shows the list is already held
    // in the state by then.
    os.takeList = [this](SnippetList& list) { Step(EntriesOf(list), "entries"); };
    os.setCaption = [this](const std::u16string& caption) { log.push_back("caption " + Utf8(caption)); };
    os.setTop = [this](std::int32_t top) { log.push_back("top " + std::to_string(top)); };
    os.setLeft = [this](std::int32_t left) { log.push_back("left " + std::to_string(left)); };
    os.bindDeactivation = [this] { log.push_back("bind"); };
    // The work is only stored, not run; Run calls it after logging "shown", as showing the window
    // would.
    os.afterShowing = [this](std::function<void()> work) {
      log.push_back("after showing");
      afterShowing = std::move(work);
    };
    os.showMissingListMessage = [this] { log.push_back("message"); };
    os.requestEnd = [this] { log.push_back("end"); };
    return os;
  }

  // Runs the start-up the way the window's creation does, then the work it left for
  // after showing, the way showing the window does. An error ends either early.
  AppState Run() {
    AppState state;
    // Os() captures this, so the fake must outlive the start-up and the deferred work.
    Guarded([&] { tavrin::RunStartUp(state, Os()); });
    // Set only when the start-up deferred work, as it does for a list that looks like Unicode.
    if (afterShowing) {
      log.push_back("shown");
      Guarded(afterShowing);
    }
    return state;
  }

  // Only TavrinError is caught; any other exception escapes and fails the test.
  void Guarded(const std::function<void()>& work) {
    try {
      work();
    } catch (const tavrin::TavrinError& error) {
      log.push_back(std::string("error ") + error.what());
    }
  }
};

std::string Joined(const std::vector<std::string>& log) {
  std::string text;
  // Every entry, the last included, ends in "\n", matching the expected strings.
  for (const std::string& entry : log) text += entry + "\n";
  return text;
}

}  // namespace

TEST(StartUp, ListPresentFillsPlacesCaptionsAndBinds) {
  FakeStartUp fake;
  fake.commandLine = u"Tavrin.exe mail";
  // With caret (400, 300) at 96 dpi: top = 300 + gap 15 + down -5 = 310 and left = 400 + 20 = 420;
  // a code-page list is taken during start-up, so no "after showing" appears.
  fake.settings = Settings{300, -5, 20, u"C:\\ee.exe", false, false, false, false};
  const AppState state = fake.Run();
  EXPECT_EQ(Joined(fake.log),
            "settings D:\\Tools\\Tavrin.ini\n"
            "width 300\n"
            "present? D:\\Tools\\mail.dat\n"
            "load D:\\Tools\\mail.dat\n"
            "entries [sig] [] []\n"
            "caret\n"
            "caption Tavrin - *mail\n"
            "top 310\n"
            "left 420\n"
            "bind\n");
  EXPECT_EQ(state.EditorPath, u"C:\\ee.exe");
  EXPECT_FALSE(state.Preview);
  EXPECT_FALSE(state.Find);
  EXPECT_FALSE(state.Learn);
  EXPECT_EQ(state.Snippets.Count(), 3u);
  EXPECT_EQ(state.CaretPoint, (tavrin::Point32{400, 300}));
  // Nothing in the start-up sets the editor window or the launch command line.
  EXPECT_EQ(state.EditorMainWindow, 0u);
  EXPECT_TRUE(state.LaunchCommandLine.empty());
}

// Paths, the list name and the caption stay UTF-16 from the program's own path and
// command line to every operation: nothing goes through the code page.
TEST(StartUp, AProgramFolderAndAListNameBeyondTheCodePageReachEveryStep) {
  FakeStartUp fake;
  // Each path character is beyond the code page, one of them beyond the Basic Multilingual Plane,
  // so surrogate pairs travel through every step.
  fake.program = u"C:\\用户\\𠮷野\\한국\\Tavrin.exe";
  fake.commandLine = u"\"C:\\用户\\𠮷野\\한국\\Tavrin.exe\" 메모";
  // Zero down and offset give top 300 + 15 = 315 and left 400.
  fake.settings = Settings{200, 0, 0, u"C:\\𠮷\\ee.exe"};
  const AppState state = fake.Run();
  EXPECT_EQ(Joined(fake.log),
            "settings C:\\用户\\𠮷野\\한국\\Tavrin.ini\n"
            "width 200\n"
            "present? C:\\用户\\𠮷野\\한국\\메모.dat\n"
            "load C:\\用户\\𠮷野\\한국\\메모.dat\n"
            "entries [sig] [] []\n"
            "caret\n"
            "caption Tavrin - *메모\n"
            "top 315\n"
            "left 400\n"
            "bind\n");
  EXPECT_EQ(state.EditorPath, u"C:\\𠮷\\ee.exe");
  EXPECT_EQ(state.ListName, u"메모");
}

TEST(StartUp, DefaultListNameKeepsTheCaptionAndNewSettingsApplyNothing) {
  FakeStartUp fake;
  // With no settings no width is set, and with caret (0, 0) the top is the bare 15-pixel gap.
  fake.caret = {0, 0};
  const AppState state = fake.Run();
  EXPECT_EQ(Joined(fake.log),
            "settings D:\\Tools\\Tavrin.ini\n"
            "present? D:\\Tools\\tavrin.dat\n"
            "load D:\\Tools\\tavrin.dat\n"
            "entries [sig] [] []\n"
            "caret\n"
            "top 15\n"
            "left 0\n"
            "bind\n");
  EXPECT_EQ(state.ListName, u"tavrin");
  EXPECT_EQ(state.Down, 0);
  EXPECT_TRUE(state.EditorPath.empty());
  EXPECT_TRUE(state.Preview) << "a first run shows the preview";
  EXPECT_TRUE(state.Find) << "a first run finds by words";
  EXPECT_TRUE(state.Learn) << "a first run learns";
}

TEST(StartUp, MissingListIsCreatedReportedAndEndsTheProgram) {
  FakeStartUp fake;
  fake.listPresent = false;
  // Settings{} carries a width of 200, logged as such; the missing list is created, reported and
  // the end requested, with no load, caret or placement.
  fake.settings = Settings{};
  const AppState state = fake.Run();
  EXPECT_EQ(Joined(fake.log),
            "settings D:\\Tools\\Tavrin.ini\n"
            "width 200\n"
            "present? D:\\Tools\\tavrin.dat\n"
            "create D:\\Tools\\tavrin.dat\n"
            "message\n"
            "end\n");
  EXPECT_EQ(state.Snippets.Count(), 0u);
  // The caret was never located, so the point keeps its initial value.
  EXPECT_EQ(state.CaretPoint, (tavrin::Point32{0, 0}));
}

TEST(StartUp, EachFailingStepLeavesTheStateReachedSoFar) {
  struct Row {
    const char* failAt;
    const char* lastLog;
    bool listFields;  // ListName and ListFilePath set
    std::size_t snippets;
  };
  // Each row fails one step: listFields tells whether the list's fields were set before it,
  // snippets whether the list was already held.
  const Row rows[] = {
      {"settings", "error settings", false, 0},
      {"load", "error load", true, 0},
      {"entries", "error entries", true, 3},
      {"create", "error create", true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.failAt);
    FakeStartUp fake;
    fake.failAt = row.failAt;
    // Only the "create" row needs a missing list, so that creation is reached.
    fake.listPresent = std::string(row.failAt) != "create";
    fake.settings = Settings{250, 7, 8, u"x"};
    const AppState state = fake.Run();
    EXPECT_EQ(fake.log.back(), row.lastLog);
    EXPECT_EQ(state.SettingsPath, u"D:\\Tools\\Tavrin.ini");
    EXPECT_EQ(!state.ListFilePath.empty(), row.listFields);
    EXPECT_EQ(state.Snippets.Count(), row.snippets);
    // listFields is false only for the settings failure, the one case where Down from the settings
    // is never applied.
    EXPECT_EQ(state.Down, row.listFields ? 7 : 0);
    // No step after the failing one runs.
    for (const char* never : {"caret", "bind", "message", "end"}) {
      EXPECT_EQ(std::count(fake.log.begin(), fake.log.end(), never), 0) << never;
    }
  }
}

// A list that looks like Unicode is converted once the window shows, and its names
// come in then; reading it, where a list fails, still comes first. A list whose start
// only looked like UTF-8 is cut then too, as the code-page list it is.
TEST(StartUp, AListThatLooksLikeUnicodeIsCutOnceTheWindowShows) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* entries;
  };
  // The third row's first bytes would pass as UTF-8 but the whole file does not, so its names come
  // out as the code-page bytes they are.
  const Row rows[] = {
      {"UTF-8", "sig=x\n\xE3\x82\x88=y", "unicode entries [sig] [?]"},
      {"UTF-16", std::string("\xFF\xFEs\0=\0x\0", 8), "unicode entries [s]"},
      {"code page after all", "\xC3\xBD=" + std::string(300, 'a') + "\n\x95\x5C=2", "entries [\xC3\xBD] [\x95\\]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeStartUp fake;
    fake.listBytes = row.bytes;
    const AppState state = fake.Run();
    // "after showing" follows "load" directly: the entries are taken only in the deferred work,
    // after "shown".
    EXPECT_EQ(Joined(fake.log),
              "settings D:\\Tools\\Tavrin.ini\n"
              "present? D:\\Tools\\tavrin.dat\n"
              "load D:\\Tools\\tavrin.dat\n"
              "after showing\n"
              "caret\n"
              "top 315\n"
              "left 400\n"
              "bind\n"
              "shown\n" +
                  std::string(row.entries) + "\n");
    // The UTF-16 row holds one line, the others two.
    EXPECT_EQ(state.Snippets.Count(), std::string(row.name) == "UTF-16" ? 1u : 2u);
  }
}

TEST(StartUp, PlacementWrapsAroundWithoutOverflow) {
  FakeStartUp fake;
  // Top: INT32_MAX - 10 + 15 wraps to INT32_MIN + 4; left: INT32_MAX + 1 wraps to INT32_MIN.
  fake.caret = {INT32_MAX, INT32_MAX - 10};
  fake.settings = Settings{200, 0, 1, u""};
  fake.Run();
  // Top and left are the third- and second-last entries, just before "bind".
  EXPECT_EQ(fake.log[fake.log.size() - 3], "top " + std::to_string(INT32_MIN + 4));
  EXPECT_EQ(fake.log[fake.log.size() - 2], "left " + std::to_string(INT32_MIN));
}

// Width, offsets and the gap below the caret come from a 96-dots-per-inch layout;
// on a denser screen each is scaled on its own before it is used.
TEST(StartUp, PixelFiguresAreScaledToTheScreensDotsPerInch) {
  struct Row {
    std::int32_t dpi;
    const char* width;
    const char* top;
    const char* left;
  };
  const Row rows[] = {
      {96, "width 200", "top 310", "left 420"},
      {120, "width 250", "top 313", "left 425"},  // gap 18.75 -> 19, down -6.25 -> -6
      {144, "width 300", "top 315", "left 430"},  // gap 22.5 -> 23, down -7.5 -> -8
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dpi);
    FakeStartUp fake;
    fake.dpi = row.dpi;
    fake.settings = Settings{200, -5, 20, u""};
    const AppState state = fake.Run();
    // The settings line comes first, so the width is always entry 1; at 120 dpi 200 scales to 250
    // and offset 20 to 25, giving left 425.
    EXPECT_EQ(fake.log[1], row.width);
    EXPECT_EQ(fake.log[fake.log.size() - 3], row.top);
    EXPECT_EQ(fake.log[fake.log.size() - 2], row.left);
    EXPECT_EQ(state.Down, -5) << "the settings' own values are kept";
  }
}

TEST(ScaleForDpi, RoundsHalvesAwayFromZeroAndHoldsTheResultTo32Bits) {
  struct Row {
    std::int32_t pixels;
    std::int32_t dpi;
    std::int32_t scaled;
  };
  // Result is pixels * dpi / 96: 1 at 48 is 0.5 and rounds away to 1, 1 at 47 is below 0.5 and
  // gives 0, and INT32_MAX or INT32_MIN at 144 would exceed 32 bits and stays at the limit.
  const Row rows[] = {
      {47, 96, 47},
      {15, 144, 23},
      {-15, 144, -23},
      {15, 120, 19},
      {-5, 120, -6},
      {1, 48, 1},
      {-1, 48, -1},
      {1, 47, 0},
      {0, 144, 0},
      {INT32_MAX, 96, INT32_MAX},
      {INT32_MIN, 96, INT32_MIN},
      {INT32_MAX, 144, INT32_MAX},
      {INT32_MIN, 144, INT32_MIN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.pixels) + " at " + std::to_string(row.dpi));
    EXPECT_EQ(tavrin::ScaleForDpi(row.pixels, row.dpi), row.scaled);
  }
}
