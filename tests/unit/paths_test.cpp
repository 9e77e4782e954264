#include "app/paths.h"

#include <gtest/gtest.h>

namespace {

bool Sjis(unsigned char b) { return tavrin::IsShiftJisLeadByte(b); }

}  // namespace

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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tavrin::SettingsPathFor(row.program, Sjis), row.settings);
    EXPECT_EQ(tavrin::ListFilePathFor(row.program, row.listName, Sjis), row.listFile);
    EXPECT_EQ(tavrin::ProgramBaseName(row.program, Sjis), row.baseName);
  }
}

TEST(Paths, CaptionNamesAnyListButTheDefaultOne) {
  EXPECT_EQ(tavrin::CaptionFor("tavrin"), "Tavrin");
  EXPECT_EQ(tavrin::CaptionFor("Tavrin"), "Tavrin - *Tavrin");
  EXPECT_EQ(tavrin::CaptionFor("TAVRIN"), "Tavrin - *TAVRIN");
  EXPECT_EQ(tavrin::CaptionFor("mail"), "Tavrin - *mail");
}
