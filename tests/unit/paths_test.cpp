/*
 * Tests how paths are derived from the program's own file path. The settings path replaces only
 * what follows the last dot of the file name with .ini, and appends .ini when there is no such
 * dot. The list path appends .dat to the list name as given, inside the program's folder. The base
 * name stops at the first dot of the file name. The byte-string overloads take a lead-byte test so
 * that a double-byte character whose second byte equals a backslash is not read as a separator,
 * while the UTF-16 overloads need none; CaptionFor leaves out only the default list name, compared
 * exactly.
 */
#include "app/paths.h"

#include <gtest/gtest.h>

namespace {

// Adapter passed as the lead-byte test to the byte-string overloads.
bool Sjis(unsigned char b) { return tavrin::IsShiftJisLeadByte(b); }

}  // namespace

// ".dat" is appended even to a name that already ends in it, a folder inside the list name stays
// relative to the program's folder, a dot in a folder name never counts as an extension, and "D:"
// alone serves as the folder.
TEST(Paths, DerivedFromTheProgramFile) {
  struct Row {
    const char* name;
    const char* program;
    const char* listName;
    const char* settings;
    const char* listFile;
    const char* baseName;
  };
  // "ソ" is 83 5C in Shift-JIS: its second byte has the value of "\".
  const Row rows[] = {
      {"usual", "D:\\Tools\\Tavrin.exe", "mail", "D:\\Tools\\Tavrin.ini", "D:\\Tools\\mail.dat", "Tavrin"},
      {"list name with .dat", "D:\\Tools\\Tavrin.exe", "mail.dat", "D:\\Tools\\Tavrin.ini", "D:\\Tools\\mail.dat.dat",
       "Tavrin"},
      {"list name with a folder", "D:\\Tools\\Tavrin.exe", "lists\\mail", "D:\\Tools\\Tavrin.ini",
       "D:\\Tools\\lists\\mail.dat", "Tavrin"},
      {"no extension", "D:\\Tools\\Tavrin", "tavrin", "D:\\Tools\\Tavrin.ini", "D:\\Tools\\tavrin.dat", "Tavrin"},
      {"dot in a folder only", "D:\\v1.2\\Tavrin", "a", "D:\\v1.2\\Tavrin.ini", "D:\\v1.2\\a.dat", "Tavrin"},
      {"two dots", "D:\\T\\Tav.rin.exe", "a", "D:\\T\\Tav.rin.ini", "D:\\T\\a.dat", "Tav"},
      {"drive only", "D:Tavrin.exe", "a", "D:Tavrin.ini", "D:a.dat", "Tavrin"},
      {"double-byte folder ending in 0x5C", "C:\\\x83\x5C\\Tavrin.exe", "a", "C:\\\x83\x5C\\Tavrin.ini",
       "C:\\\x83\x5C\\a.dat", "Tavrin"},
      {"double-byte name ending in 0x5C", "C:\\x\\\x83\x5C.exe", "a", "C:\\x\\\x83\x5C.ini", "C:\\x\\a.dat",
       "\x83\x5C"},
      {"folder name ends in a 0x5C character", "C:\\\x83\x5C", "a", "C:\\\x83\x5C.ini", "C:\\a.dat", "\x83\x5C"},
  };
  // Each row checks all three derivations from the same program path.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tavrin::SettingsPathFor(row.program, Sjis), row.settings);
    EXPECT_EQ(tavrin::ListFilePathFor(row.program, row.listName, Sjis), row.listFile);
    EXPECT_EQ(tavrin::ProgramBaseName(row.program, Sjis), row.baseName);
  }
}

// Only the exact lowercase default gives the bare caption; any other spelling, even the same
// letters in another case, is shown after " - *".
TEST(Paths, CaptionNamesAnyListButTheDefaultOne) {
  EXPECT_EQ(tavrin::CaptionFor("tavrin"), "Tavrin");
  EXPECT_EQ(tavrin::CaptionFor("Tavrin"), "Tavrin - *Tavrin");
  EXPECT_EQ(tavrin::CaptionFor("TAVRIN"), "Tavrin - *TAVRIN");
  EXPECT_EQ(tavrin::CaptionFor("mail"), "Tavrin - *mail");
}

// The program works on UTF-16 paths: a surrogate pair is one character, and only the
// ASCII units "\", ":" and "." count, never a unit whose low byte has their value.
TEST(Paths, DerivedFromAUtf16ProgramPath) {
  struct Row {
    const char* name;
    std::u16string program;
    std::u16string listName;
    std::u16string settings;
    std::u16string listFile;
    std::u16string baseName;
  };
  // The units U+5C5C, U+FF3C, U+2E2E and U+3A3A count as no separator and no dot, so the whole
  // tail is the file name and the list goes straight under C:\; a lone high surrogate does not
  // hide the separator after it.
  const Row rows[] = {
      {"separator after a surrogate pair", u"C:\\用户\\𠮷野\\한국\\Tavrin.exe", u"메모",
       u"C:\\用户\\𠮷野\\한국\\Tavrin.ini", u"C:\\用户\\𠮷野\\한국\\메모.dat", u"Tavrin"},
      {"program name a surrogate pair", u"C:\\x\\𠮷.exe", u"a", u"C:\\x\\𠮷.ini", u"C:\\x\\a.dat", u"𠮷"},
      {"dot in a folder name only", u"D:\\v1.2\\한국\\Tavrin", u"a", u"D:\\v1.2\\한국\\Tavrin.ini",
       u"D:\\v1.2\\한국\\a.dat", u"Tavrin"},
      {"no extension", u"D:\\한국\\Tavrin", u"tavrin", u"D:\\한국\\Tavrin.ini", u"D:\\한국\\tavrin.dat", u"Tavrin"},
      {"list name with a relative folder", u"D:\\한국\\Tavrin.exe", u"메모\\편지", u"D:\\한국\\Tavrin.ini",
       u"D:\\한국\\메모\\편지.dat", u"Tavrin"},
      {"list name with its own .dat", u"D:\\T\\Tavrin.exe", u"메모.dat", u"D:\\T\\Tavrin.ini", u"D:\\T\\메모.dat.dat",
       u"Tavrin"},
      {"units whose low byte is that of \\ or . or :", u"C:\\\u5C5C\uFF3C\u2E2E\u3A3A", u"a",
       u"C:\\\u5C5C\uFF3C\u2E2E\u3A3A.ini", u"C:\\a.dat", u"\u5C5C\uFF3C\u2E2E\u3A3A"},
      {"a lone high surrogate before a separator", u"C:\\\xD842\\Tavrin.exe", u"a", u"C:\\\xD842\\Tavrin.ini",
       u"C:\\\xD842\\a.dat", u"Tavrin"},
      {"drive only", u"D:Tavrin.exe", u"a", u"D:Tavrin.ini", u"D:a.dat", u"Tavrin"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The UTF-16 overloads take no lead-byte test, because one unit is never half of another
    // character's separator.
    EXPECT_EQ(tavrin::SettingsPathFor(row.program), row.settings);
    EXPECT_EQ(tavrin::ListFilePathFor(row.program, row.listName), row.listFile);
    EXPECT_EQ(tavrin::ProgramBaseName(row.program), row.baseName);
  }
}

// Full-width letters and a capital letter each count as a different name, so only the exact
// default leaves the list name out of the caption.
TEST(Paths, Utf16CaptionComparesTheListNameExactly) {
  EXPECT_EQ(tavrin::CaptionFor(u"tavrin"), u"Tavrin");
  EXPECT_EQ(tavrin::CaptionFor(u"Tavrin"), u"Tavrin - *Tavrin");
  EXPECT_EQ(tavrin::CaptionFor(u"ｔａｖｒｉｎ"), u"Tavrin - *ｔａｖｒｉｎ");
  EXPECT_EQ(tavrin::CaptionFor(u"메모"), u"Tavrin - *메모");
}
