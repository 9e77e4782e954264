#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace std::literals;

TEST(CommandLine, FirstArgumentIsTheListName) {
  struct Row {
    const char* name;
    std::string_view line;
    const char* expected;  // nullptr: no argument
  };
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
    const auto argument = tavrin::FirstArgument(row.line, tavrin::IsShiftJisLeadByte);
    EXPECT_EQ(argument.value_or("<none>"), row.expected ? row.expected : "<none>");
  }
}
