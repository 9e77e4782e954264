/*
 * Checks that scans given a lead-byte test read a lead byte and the byte after it as one
 * character, and a lead byte at the very end as one character alone.
 */
#include "common/ansi_text.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace std::literals;
using tavrin::IsShiftJisLeadByte;

// "ソ" is 83 5C in Shift-JIS: its second byte has the value of "\".
TEST(AnsiText, SecondByteOfDoubleByteCharacterIsNeverADelimiter) {
  const auto path = "C:\\\x83\x5C\\x\x83\x5C"sv;
  EXPECT_EQ(tavrin::FindLastCharOf(path, "\\:", IsShiftJisLeadByte), 5u);
  // The "=" at offset 1 is taken as the trail byte of 83, so the first "=" found is the one at 3.
  EXPECT_EQ(tavrin::FindFirstChar("\x83=a=b"sv, '=', IsShiftJisLeadByte), 3u);
  EXPECT_EQ(tavrin::CharCount(path, IsShiftJisLeadByte), 7u);
}

TEST(AnsiText, LoneLeadByteAtTheEndIsOneCharacter) {
  const auto text = "ab\x83"sv;
  EXPECT_EQ(tavrin::CharCount(text, IsShiftJisLeadByte), 3u);
  EXPECT_EQ(tavrin::CharLengthAt(text, 2, IsShiftJisLeadByte), 1u);
  // Asking for character 5 of a three-character text gives the text's length, 3.
  EXPECT_EQ(tavrin::ByteOffsetOfChar(text, 5, IsShiftJisLeadByte), 3u);
}
