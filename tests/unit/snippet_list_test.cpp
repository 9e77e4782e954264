/*
 * Tests the code-page snippet list: CutIntoLines splits bytes at CR, LF or CR LF and stops at NUL,
 * SnippetNames takes the bytes before the first equals sign, and FirstLineNamed finds the first
 * line whose name folds alike with the name looked up. The fold is built here from an ASCII
 * lower-casing function and the Shift-JIS lead-byte test. Lookups go through LookUp, which returns
 * the text after the name and its equals sign. A randomized test checks that arbitrary bytes give
 * lines with no breaks or NUL, and that names and lookups handle them.
 */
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
using SnippetList = tavrin::CodePageSnippetList;

namespace {

using Lines = std::vector<std::string_view>;

// Ends every line with LF, so each given line, empty ones included, becomes one line of the list.
SnippetList ListOf(const Lines& lines) {
  std::string bytes;
  for (const std::string_view line : lines) bytes.append(line).push_back('\n');
  return tavrin::CutIntoLines(bytes);
}

// Stands in for the system's fold: ASCII letters of single-byte characters fold to
// lower case; double-byte characters stay as they are.
std::string FoldAscii(std::string_view text) {
  std::string folded(text);
  // Steps one whole character at a time and lowers only its first byte, so a trail byte is never
  // touched.
  for (std::size_t pos = 0; pos < folded.size(); pos += tavrin::CharLengthAt(folded, pos, IsShiftJisLeadByte)) {
    folded[pos] = static_cast<char>(std::tolower(static_cast<unsigned char>(folded[pos])));
  }
  return folded;
}

const tavrin::CaseFold& TestFold() {
  static const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(IsShiftJisLeadByte, FoldAscii);
  return fold;
}

std::string LookUp(const SnippetList& list, std::string_view name) {
  const int line = tavrin::FirstLineNamed(list.Lines, name, TestFold());
  // The text starts one byte past the looked-up name, skipping the equals sign; this needs a match
  // to have the name's length, which the fold test below requires. No match gives an empty string,
  // which rows cannot tell apart from an empty text.
  return line < 0 ? std::string() : std::string(list.Lines[static_cast<std::size_t>(line)].substr(name.size() + 1));
}

}  // namespace

TEST(SnippetList, CutsLinesAtCrLfAndCrLfAlike) {
  struct Row {
    const char* behaviour;
    std::string_view bytes;
    Lines lines;
  };
  // In these rows a CR directly followed by LF is one break, any other CR or LF is a break of its
  // own, a final break opens no line, and the first NUL ends the text even mid-line.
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
  // A fixed seed makes all 2000 rounds the same on every run, so a failing round can be replayed
  // from its number.
  std::mt19937 random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 64, '\0');
    // Each byte is one of the literal's first eight, mixing breaks, NUL, the equals sign, a letter
    // and high bytes, so lead bytes often meet breaks and NUL.
    for (char& b : bytes) b = static_cast<char>("\r\n\0=a\x83\x5C\xFF"[random() % 8]);
    const SnippetList list = tavrin::CutIntoLines(bytes);
    std::size_t total = 0;
    for (const std::string_view line : list.Lines) {
      EXPECT_EQ(line.find_first_of("\r\n\0"sv), std::string_view::npos) << "round " << round;
      total += line.size();
    }
    // Cutting only drops breaks and whatever follows a NUL, so the lines' sizes add up to at most
    // the input size.
    EXPECT_LE(total, bytes.size());
    // Names and lookups of such lines never fail either.
    EXPECT_EQ(tavrin::SnippetNames(list, IsShiftJisLeadByte).size(), list.Lines.size());
    // The results are ignored: these calls only have to return, whatever the lines hold.
    LookUp(list, "a");
    LookUp(list, "");
  }
}

TEST(SnippetList, NamesAreTheBytesBeforeTheFirstEqualsSign) {
  // A line without = has an empty name, like "=x". After a lead byte the next byte belongs to the
  // same character even when it is =, so "\x83=a=b" is named up to its second =.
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
  // Lines without = are skipped, so the empty name passes over "note" and the empty line, then
  // matches "=x" on the fifth line before the later "=second".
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
  // Neither a line without = nor an empty list matches, so each lookup gives an empty text.
  EXPECT_EQ(LookUp(ListOf({"note", "", "a=b"}), ""), "");
  EXPECT_EQ(LookUp(SnippetList{}, ""), "");
  EXPECT_EQ(LookUp(SnippetList{}, "sig"), "");
}

// Names are the same when they fold to the same characters, never by a wider
// equivalence: a name of another length is never the same, and a trail byte is never
// folded as if it were a letter (82 61 is a full-width A, 82 81 a full-width a: their
// trail bytes are the bytes of "a" and of nothing in ASCII).
TEST(SnippetList, NamesAreTheSameOnlyWhenTheyFoldAlike) {
  // Order matters: "Sig=x" comes before "sig=y", so both "sig" and "SIG" find x.
  const SnippetList list = ListOf({"sig  =blanks", "\x82\x61=full-width A", "Sig=x", "sig=y"});
  struct Row {
    const char* behaviour;
    std::string_view name;
    std::string_view text;
  };
  // If trail bytes were folded, 82 41 would become 82 61 and match the full-width line; the empty
  // result shows they are left alone.
  const Row rows[] = {
      {"trailing blanks are part of the name", "sig"sv, "x"sv},
      {"and are found only when typed", "sig  "sv, "blanks"sv},
      {"the first of two names in other case", "SIG"sv, "x"sv},
      {"a trail byte is not folded", "\x82\x41"sv, ""sv},
      {"a double-byte character is found whole", "\x82\x61"sv, "full-width A"sv},
      {"half of a double-byte character names nothing", "\x82"sv, ""sv},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(LookUp(list, row.name), row.text);
  }
}
