#include "files/snippet_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;
using tavrin::IsShiftJisLeadByte;
using tavrin::SnippetList;

namespace {

using Lines = std::vector<std::string_view>;

SnippetList ListOf(const Lines& lines) {
  std::string bytes;
  for (const std::string_view line : lines) bytes.append(line).push_back('\n');
  return tavrin::CutIntoLines(bytes);
}

// Stands in for the locale comparison: ASCII letters of single-byte characters
// compare without case; double-byte characters must match exactly.
bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t pos = 0; pos < a.size(); ++pos) {
    const auto ca = static_cast<unsigned char>(a[pos]);
    const auto cb = static_cast<unsigned char>(b[pos]);
    if (IsShiftJisLeadByte(ca) && pos + 1 < a.size()) {
      if (ca != cb || a[pos + 1] != b[pos + 1]) return false;
      ++pos;
    } else if (std::tolower(ca) != std::tolower(cb)) {
      return false;
    }
  }
  return true;
}

std::string LookUp(const SnippetList& list, std::string_view name) {
  return tavrin::LookUpSnippet(list, name, IsShiftJisLeadByte, AsciiEqualsIgnoreCase);
}

}  // namespace

TEST(SnippetList, CutsLinesAtCrLfAndCrLfAlike) {
  struct Row {
    const char* behaviour;
    std::string_view bytes;
    Lines lines;
  };
  const Row rows[] = {
      {"empty file", ""sv, {}},
      {"last line without a break", "a"sv, {"a"}},
      {"break at the end starts no further line", "a\r\n"sv, {"a"}},
      {"CR, LF and CR LF mixed", "a\rb\nc\r\nd"sv, {"a", "b", "c", "d"}},
      {"two CR LF give two empty lines", "\r\n\r\n"sv, {"", ""}},
      {"LF CR is two breaks", "a\n\rb"sv, {"a", "", "b"}},
      {"CR CR LF is two breaks", "a\r\r\nb"sv, {"a", "", "b"}},
      {"lone LF", "\n"sv, {""}},
      {"lone CR", "\r"sv, {""}},
      {"empty lines in between are kept", "a\n\n\nb\n"sv, {"a", "", "", "b"}},
      {"NUL ends the text mid-line", "ab=c\r\nde\0f\r\ng"sv, {"ab=c", "de"}},
      {"NUL at a line start adds no line", "a\n\0b"sv, {"a"}},
      {"NUL first gives no lines", "\0a\nb"sv, {}},
      {"blanks and tabs are kept", " a = b\t\n"sv, {" a = b\t"}},
      {"UTF-8 byte-order mark stays in the first line", "\xEF\xBB\xBFsig=x\n"sv, {"\xEF\xBB\xBFsig=x"}},
      {"UTF-16 stops at its first NUL", "\xFF\xFEs\0i\0g\0"sv, {"\xFF\xFEs"}},
      {"double-byte character before a break", "\x83\x5C\r\n\x83"sv, {"\x83\x5C", "\x83"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(tavrin::CutIntoLines(row.bytes).Lines, row.lines);
  }
}

TEST(SnippetList, AnyBytesCutIntoLinesWithoutBreaksOrNul) {
  std::mt19937 random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 64, '\0');
    for (char& b : bytes) b = static_cast<char>("\r\n\0=a\x83\x5C\xFF"[random() % 8]);
    const SnippetList list = tavrin::CutIntoLines(bytes);
    std::size_t total = 0;
    for (const std::string_view line : list.Lines) {
      EXPECT_EQ(line.find_first_of("\r\n\0"sv), std::string_view::npos) << "round " << round;
      total += line.size();
    }
    EXPECT_LE(total, bytes.size());
    // Names and lookups of such lines never fail either.
    EXPECT_EQ(tavrin::SnippetNames(list, IsShiftJisLeadByte).size(), list.Lines.size());
    LookUp(list, "a");
    LookUp(list, "");
  }
}

TEST(SnippetList, NamesAreTheBytesBeforeTheFirstEqualsSign) {
  const SnippetList list = ListOf({"sig=Best regards", "a=b=c", "=x", "note", "", "sig =x", "mail=", "sig=A", "SIG=B",
                                   // 83 3D: a lead byte takes the "=" with it.
                                   "\x83=a=b", "\x83\x5C=so", "\x83"});
  const Lines names = {"sig", "a", "", "", "", "sig ", "mail", "sig", "SIG", "\x83=a", "\x83\x5C", ""};
  EXPECT_EQ(tavrin::SnippetNames(list, IsShiftJisLeadByte), names);
  EXPECT_TRUE(tavrin::SnippetNames(SnippetList{}, IsShiftJisLeadByte).empty());
}

TEST(SnippetList, LookUpFindsTheFirstLineWhoseNameMatchesIgnoringCase) {
  const SnippetList list = ListOf({"note", "", "sig=Best regards", "a=b=c", "=x", "sig =y", "mail=", "SIG=other",
                                   "=second", "\x83=a=b", "\x82\x60=full-width A"});
  struct Row {
    const char* behaviour;
    std::string_view name;
    std::string_view text;
  };
  const Row rows[] = {
      {"exact name", "sig"sv, "Best regards"sv},
      {"upper case", "SIG"sv, "Best regards"sv},
      {"mixed case", "Sig"sv, "Best regards"sv},
      {"further equals signs belong to the text", "A"sv, "b=c"sv},
      {"empty name finds the first line starting with =", ""sv, "x"sv},
      {"blank before = is part of the name", "sig "sv, "y"sv},
      {"name without its blank is not the blank one", "sig"sv, "Best regards"sv},
      {"empty text", "mail"sv, ""sv},
      {"unknown name", "nosuch"sv, ""sv},
      {"line without = is never found", "note"sv, ""sv},
      {"lead byte followed by = is one character of the name", "\x83=a"sv, "b"sv},
      {"that name's first byte alone is not a name", "\x83"sv, ""sv},
      {"double-byte name", "\x82\x60"sv, "full-width A"sv},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(LookUp(list, row.name), row.text);
  }
}

TEST(SnippetList, LookUpOfAnEmptyNameNeedsALineStartingWithEquals) {
  EXPECT_EQ(LookUp(ListOf({"note", "", "a=b"}), ""), "");
  EXPECT_EQ(LookUp(SnippetList{}, ""), "");
  EXPECT_EQ(LookUp(SnippetList{}, "sig"), "");
}

// A locale comparison can find names of different byte lengths equal; the text
// still begins right after the matching line's own "=".
TEST(SnippetList, LookUpTakesTheTextAfterTheMatchingLinesEqualsSign) {
  const auto ignoreTrailingBlanks = [](std::string_view a, std::string_view b) {
    a = a.substr(0, a.find_last_not_of(' ') + 1);
    b = b.substr(0, b.find_last_not_of(' ') + 1);
    return a == b;
  };
  const SnippetList list = ListOf({"sig   =Best regards", "x=1"});
  EXPECT_EQ(tavrin::LookUpSnippet(list, "sig", IsShiftJisLeadByte, ignoreTrailingBlanks), "Best regards");
  EXPECT_EQ(tavrin::LookUpSnippet(list, "x     ", IsShiftJisLeadByte, ignoreTrailingBlanks), "1");
}
