/*
 * Tests three parsers of settings text: ParseSettingsInteger reads a signed 32-bit decimal or a
 * hexadecimal after "0x", "$" or "x", with leading spaces allowed, and gives the fallback for
 * anything else; ParseViewSwitch is off only for a text read as zero; ParseEscapesSetting is on
 * only for the bare "1".
 */
#include "files/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::literals;

namespace {
// No accepted row parses to this, so a rejected text shows up as the fallback.
constexpr std::int32_t kFallback = 4711;
}  // namespace

// Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is -1 and $80000000 is INT32_MIN, while
// decimal must fit the signed range; leading zeros do not count toward any limit.
TEST(SettingsInteger, AcceptsDecimalAndHexadecimal) {
  struct Row {
    std::string_view text;
    std::int32_t value;
  };
  const Row rows[] = {
      {"300", 300},
      {"+300", 300},
      {"-20", -20},
      {"0", 0},
      {"-0", 0},
      {"0x12C", 300},
      {"0X12c", 300},
      {"$12C", 300},
      {"x12C", 300},
      {"X12C", 300},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$7fffffff", INT32_MAX},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"   300", 300},
      {"  -20", -20},
      {" $10", 16},
      {"000000000000000000000000000000300", 300},
      {"-000000000000000000000000000002147483648", INT32_MIN},
      {"$0000000000000000000000000000FFFFFFFF", -1},
      {"0x00000000000000000000000000000000012C", 300},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(tavrin::ParseSettingsInteger(row.text, kFallback), row.value);
  }
}

// Rejected: values past 32 bits, a sign with hexadecimal, trailing blanks, a leading tab, an
// embedded NUL, non-ASCII bytes and partial numbers such as "12px".
TEST(SettingsInteger, RejectsEverythingElse) {
  const std::string_view rows[] = {
      "2147483648", "-2147483649", "$100000000", "99999999999999999999999", "-$10", "+0x10", "$-10", "0x+10",
      "0x", "$", "x", "X", "+", "-", "+-1", "--1", "12px", "3.5", "1 000", "300 ", "", "   ", "\t300",
      "0x12G", "$ 10", "0 x10", "1e3", "\x82\x4F", "300\0"sv, "\0"sv, "-x10", "0b101",
  };
  for (const std::string_view text : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(tavrin::ParseSettingsInteger(text, kFallback), kFallback);
  }
}

// Thousands of significant digits give the fallback, but 2,997 leading zeros before 300 still give
// 300, so length alone does not reject.
TEST(SettingsInteger, LongGarbageGivesTheFallback) {
  EXPECT_EQ(tavrin::ParseSettingsInteger(std::string(3000, '7'), kFallback), kFallback);
  EXPECT_EQ(tavrin::ParseSettingsInteger("$" + std::string(3000, 'F'), kFallback), kFallback);
  EXPECT_EQ(tavrin::ParseSettingsInteger(std::string(3000, '\xFF'), kFallback), kFallback);
  EXPECT_EQ(tavrin::ParseSettingsInteger(std::string(2997, '0') + "300", kFallback), 300);
}

// A text the integer parser rejects counts as on, as "" and "4294967296" (zero in its low 32 bits)
// show.
TEST(ViewSwitch, OffOnlyForANumberThatReadsAsZero) {
  struct Row {
    std::string_view text;
    bool on;
  };
  const Row rows[] = {
      {"0", false},    {"00", false}, {"-0", false}, {"$0", false}, {"0x0", false},       {"  0", false},
      {"", true},      {"1", true},   {"-1", true},  {"2", true},   {"$FFFFFFFF", true},  {"off", true},
      {"false", true}, {"0 ", true},  {"\t0", true}, {"0.0", true}, {"4294967296", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
    EXPECT_EQ(tavrin::ParseViewSwitch(row.text), row.on);
  }
}

// Only the exact text "1" is on; signs, prefixes, a trailing blank and the full-width digit one
// are not.
TEST(EscapesSetting, OnOnlyForThePlainOne) {
  struct Row {
    std::u16string_view text;
    bool on;
  };
  const Row rows[] = {
      {u"1", true},   {u"", false},    {u"0", false},  {u"01", false},  {u"+1", false},
      {u"$1", false}, {u"0x1", false}, {u"1 ", false}, {u"yes", false}, {u"\uFF11", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(row.text)));
    EXPECT_EQ(tavrin::ParseEscapesSetting(row.text), row.on);
  }
}
