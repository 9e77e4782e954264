/*
 * Checks how the first argument after the program name is picked out of a raw command line, once
 * as bytes with a Shift-JIS lead-byte test and once as UTF-16 units. Each table row pairs a line
 * with the expected argument, or with none. The loops run every row through FirstArgument under a
 * trace that names the row, so a failure points at its case.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace std::literals;

TEST(CommandLine, FirstArgumentIsTheListName) {
  struct Row {
    const char* name;
    std::string_view line;
    const char* expected;  // nullptr: no argument
  };
  // The rows cover quoting. A quoted stretch may hold blanks and joins with the unquoted text next
  // to it. An empty quote pair yields nothing, so the search moves on to the next word. An
  // unclosed quote takes the rest of the line.
  const Row rows[] = {
      {"no argument", "Tavrin.exe", nullptr},
      {"trailing blanks", "Tavrin.exe   \t ", nullptr},
      {"plain", "Tavrin.exe mail", "mail"},
      {"quoted program path", "\"C:\\Program Files\\Tavrin.exe\" mail", "mail"},
      {"only the first counts", "Tavrin.exe mail other third", "mail"},
      {"quoted with a blank", "Tavrin.exe \"my list\"", "my list"},
      {"quoted and unquoted stretches join", "Tavrin.exe a\"b c\"d e", "ab cd"},
      {"unclosed quote runs to the end", "Tavrin.exe \"my list", "my list"},
      {"empty quote pair is no argument", "Tavrin.exe \"\" mail", "mail"},
      {"several empty quote pairs", "Tavrin.exe \"\"\"\" \"\" mail", "mail"},
      {"only an empty quote pair", "Tavrin.exe \"\"", nullptr},
      {"lone quote at the end", "Tavrin.exe \"", nullptr},
      {"control characters separate", "Tavrin.exe\x01\x1Fmail\x02x", "mail"},
      {"tab separates", "Tavrin.exe\tmail", "mail"},
      {"double-byte character is taken whole", "Tavrin.exe \x83\x5C\x83\x74\x83\x67", "\x83\x5C\x83\x74\x83\x67"},
      {"program name with a quoted blank", "\"my dir\\Tavrin.exe\"", nullptr},
      {"empty line", "", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The byte form takes the lead-byte test, so a trail byte equal to a blank, a quote or a
    // backslash stays inside its character, as the double-byte row shows.
    const auto argument = tavrin::FirstArgument(row.line, tavrin::IsShiftJisLeadByte);
    // Both sides map no argument to the same marker, so an empty optional matches a null
    // expectation, while a present argument prints its own text on failure.
    EXPECT_EQ(argument.value_or("<none>"), row.expected ? row.expected : "<none>");
  }
}

// The program's own command line, in UTF-16: the same rule, walked by units, and only
// the ASCII units count as blanks and quotes.
TEST(CommandLine, FirstArgumentOfAUtf16CommandLine) {
  struct Row {
    const char* name;
    std::u16string_view line;
    const char16_t* expected;  // nullptr: no argument
  };
  const Row rows[] = {
      {"no argument", u"\"C:\\用户\\𠮷野\\Tavrin.exe\"", nullptr},
      {"Hangul argument", u"\"C:\\用户\\𠮷野\\Tavrin.exe\" 메모", u"메모"},
      {"surrogate pairs kept whole", u"Tavrin.exe 𠮷野𠮷 x", u"𠮷野𠮷"},
      {"quoted with a blank", u"Tavrin.exe \"𠮷 메모\" x", u"𠮷 메모"},
      {"empty quote pair is no argument", u"Tavrin.exe \"\" 메모", u"메모"},
      {"an ideographic space is part of the name", u"Tavrin.exe 메\u3000모", u"메\u3000모"},
      {"units whose low byte is a blank or a quote", u"Tavrin.exe a\u0120\u0122\u2020b c", u"a\u0120\u0122\u2020b"},
      {"control characters separate", u"Tavrin.exe\x01\x1F메모\x02x", u"메모"},
      {"a NUL ends the line", std::u16string_view(u"Tavrin.exe a\0b", 14), u"a"},
      {"lone surrogates are kept as they stand", u"Tavrin.exe \xD842x\xDFB7", u"\xD842x\xDFB7"},
      {"empty line", u"", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // No lead-byte test is passed here: each UTF-16 unit is one step, so surrogate pairs and lone
    // surrogates pass through unchanged.
    const auto argument = tavrin::FirstArgument(row.line);
    EXPECT_EQ(argument.value_or(u"<none>"), row.expected ? row.expected : u"<none>");
  }
}
