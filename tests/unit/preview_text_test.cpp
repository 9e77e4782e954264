/*
 * Tests WrapPreview, which turns a snippet's text into at most a given number of lines of a given
 * number of columns, as UTF-16 for showing. It takes either code-page bytes with a lead-byte test
 * and a conversion, or UTF-16 directly; the iconv helpers build both forms from one UTF-8 literal
 * so the same rows check both paths, and turn results back into UTF-8 for comparison. Further
 * tests cover surrogate pairs, random texts, a huge text, PreviewOf on a list's line and spans
 * marked through the wrapping.
 */
#include "ui/common/preview_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

using tavrin::IsShiftJisLeadByte;
using tavrin::PreviewLimits;
using tavrin::PreviewLines;
using Lines = std::vector<std::string>;

namespace {

// Converts with iconv; what does not convert (a broken character) becomes U+FFFD.
std::string Convert(std::string_view text, const char* from, const char* to) {
  const iconv_t converter = iconv_open(to, from);
  // Four output bytes per input byte is more than any of these conversions needs (CP932 to UTF-8
  // is at most three), so a stop in the single iconv call comes from the input, not from lack of
  // room.
  std::string out(text.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* outPos = out.data();
  std::size_t outLeft = out.size();
  // On failure iconv stops at the bad or incomplete input; the part converted so far is kept by
  // the resize below.
  const bool whole = iconv(converter, &in, &inLeft, &outPos, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  // The failure is marked by U+FFFD in UTF-8 for a UTF-8 target, and otherwise by its two
  // little-endian UTF-16 bytes.
  if (!whole) out += std::string_view(to) == "UTF-8" ? "\xEF\xBF\xBD" : "\xFD\xFF";
  return out;
}

std::u16string Utf16(std::string_view utf8) {
  const std::string bytes = Convert(utf8, "UTF-8", "UTF-16LE");
  std::u16string units;
  // Bytes pair up low first; an odd last byte is dropped by the pos + 1 test.
  for (std::size_t pos = 0; pos + 1 < bytes.size(); pos += 2) {
    units +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[pos]) | static_cast<unsigned char>(bytes[pos + 1]) << 8);
  }
  return units;
}

std::string Utf8(std::u16string_view units) {
  std::string bytes;
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return Convert(bytes, "UTF-16LE", "UTF-8");
}

std::string ShiftJis(std::string_view utf8) { return Convert(utf8, "UTF-8", "CP932"); }

// The program's MultiByteToWideChar, for Shift-JIS. It is only ever to be handed whole
// characters, so a run that does not convert fails the test.
std::u16string ShiftJisToUtf16(std::string_view text) {
  const std::string utf8 = Convert(text, "CP932", "UTF-8");
  // Convert marks a stop by ending its output in U+FFFD, which is what this checks.
  if (utf8.ends_with("\xEF\xBF\xBD")) ADD_FAILURE() << "handed a broken character";
  return Utf16(utf8);
}

// Forgives the lone lead byte at a text's very end, the one broken character a list
// can hold.
std::u16string ShiftJisToUtf16Leniently(std::string_view text) { return Utf16(Convert(text, "CP932", "UTF-8")); }

Lines Shown(const PreviewLines& lines) {
  Lines shown;
  for (const std::u16string& line : lines) shown.push_back(Utf8(line));
  return shown;
}

Lines WrapShiftJis(std::string_view utf8, PreviewLimits limits) {
  // The wrapper gets Shift-JIS bytes and the strict converter, so a split character fails the test
  // here.
  return Shown(tavrin::WrapPreview(ShiftJis(utf8), IsShiftJisLeadByte, ShiftJisToUtf16, limits));
}

Lines WrapUtf16(std::string_view utf8, PreviewLimits limits) { return Shown(tavrin::WrapPreview(Utf16(utf8), limits)); }

// Limits are given as columns, then lines.
struct Row {
  const char* behaviour;
  std::string text;  // UTF-8 here; the test gives it to the tip in Shift-JIS and in UTF-16
  PreviewLimits limits;
  Lines lines;
};

void ExpectRows(const std::vector<Row>& rows, Lines (*wrap)(std::string_view, PreviewLimits)) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    EXPECT_EQ(wrap(row.text, row.limits), row.lines);
  }
}

// Ten columns, three lines.
constexpr PreviewLimits k10By3{10, 3};

// Rows whose characters both encodings hold and count alike.
const std::vector<Row> kSharedRows = {
    {"empty text shows no line", "", k10By3, {}},
    {"a text that fits stays one line", "Best regard", {11, 6}, {"Best regard"}},
    {"wraps at the last blank; the break takes the blank's place",
     "one two three four",
     k10By3,
     {"one two", "three four"}},
    {"a blank that does not fit ends the line", "abcdefghij klm", k10By3, {"abcdefghij", "klm"}},
    {"a break takes one blank; the others stay", "abcdefg   xyz", k10By3, {"abcdefg  ", "xyz"}},
    {"a blank at a line's start is no place to break", " bcdefghijklm", k10By3, {" bcdefghij", "klm"}},
    {"a word longer than a line breaks between characters", "abcdefghijklmno", k10By3, {"abcdefghij", "klmno"}},
    {"double-byte characters count two columns", "あいうえおかきくけこさ", k10By3, {"あいうえお", "かきくけこ", "さ"}},
    {"a double-byte character that would cross the edge moves whole", "aあいうえおか", k10By3, {"aあいうえ", "おか"}},
    {"Japanese text breaks between characters",
     "よろしく お願いいたします。",
     k10By3,
     {"よろしく", "お願いいた", "します。"}},
    {"half-width katakana count one column", "ｱｲｳｴｵｶｷｸｹｺｻ", k10By3, {"ｱｲｳｴｵｶｷｸｹｺ", "ｻ"}},
    {"a text that fills the lines exactly is not cut", "abcdefghijklmnopqrst", {10, 2}, {"abcdefghij", "klmnopqrst"}},
    {"a trailing blank taken by the last break cuts nothing", "abcdefghij ", {10, 1}, {"abcdefghij"}},
    {"a longer text is cut with an ellipsis in the last line",
     "abcdefghijklmnopqrstuvwxyz",
     {10, 2},
     {"abcdefghij", "klmnopqr…"}},
    {"the ellipsis never splits a double-byte character", "あいうえおか", {9, 1}, {"あいう…"}},
    {"the ellipsis follows a word that fitted", "one two three four five six", {10, 2}, {"one two", "three fo…"}},
    {"a tab shows as an arrow", "a\tb", k10By3, {"a→b"}},
    {"other controls show in caret notation", "\x01x\x1b\x1f\x7f", k10By3, {"^Ax^[^_^?"}},
    {"a stand-in is never split", "abcdefghi\x01", k10By3, {"abcdefghi", "^A"}},
    {"trail bytes that look like a backslash stay in their characters", "C:\\dir ソ表", k10By3, {"C:\\dir", "ソ表"}},
    {"a CR LF ends a line", "ab\r\ncd", k10By3, {"ab", "cd"}},
    {"two CR LF leave an empty line between", "ab\r\n\r\ncd", k10By3, {"ab", "", "cd"}},
    {"a line ends at a CR LF before the columns run out, and wraps after",
     "abcdefghijkl\r\nx",
     k10By3,
     {"abcdefghij", "kl", "x"}},
    {"a text that goes on after the last line's break is cut", "a\r\nb\r\nc", {10, 2}, {"a", "b…"}},
    {"a CR LF at the very end adds no line", "ab\r\n", k10By3, {"ab"}},
    {"a CR alone is still a control", "a\rb", k10By3, {"a^Mb"}},
};

// The same rows as the UTF-16 test below, so both paths must wrap, cut and mark alike.
TEST(PreviewText, WrapsAndCutsAShiftJisText) { ExpectRows(kSharedRows, WrapShiftJis); }

TEST(PreviewText, WrapsAndCutsAUtf16Text) { ExpectRows(kSharedRows, WrapUtf16); }

TEST(PreviewText, KeepsSurrogatePairsWholeAndMarksBrokenOnes) {
  // Rows that only UTF-16 can hold: a surrogate pair, the ideographic space, a C1 control.
  const std::vector<Row> rows = {
      {"a pair counts two columns", "𠮷𠮷𠮷𠮷𠮷𠮷", k10By3, {"𠮷𠮷𠮷𠮷𠮷", "𠮷"}},
      {"a pair that would cross the edge moves whole", "a𠮷𠮷𠮷𠮷𠮷", k10By3, {"a𠮷𠮷𠮷𠮷", "𠮷"}},
      {"the ellipsis never splits a pair", "𠮷𠮷𠮷𠮷𠮷𠮷", {9, 1}, {"𠮷𠮷𠮷…"}},
      {"an ideographic space is a blank", "よろしく　お願い", {10, 2}, {"よろしく", "お願い"}},
      {"a C1 control shows as the geta mark", "a\u0085b", k10By3, {"a〓b"}},
  };
  ExpectRows(rows, WrapUtf16);

  // A high surrogate followed by 'b' and a low surrogate alone at the end; each shows as one geta
  // mark.
  const std::u16string broken =
      u"a\xD842"
      u"b\xDFB7";
  EXPECT_EQ(Shown(tavrin::WrapPreview(broken, k10By3)), (Lines{"a〓b〓"}));
}

TEST(PreviewText, ALoneLeadByteAtTheEndIsReadNoFurther) {
  // 0x82 is a lead byte with nothing after it; the expected line holds the lenient conversion's
  // U+FFFD, so the byte reaches the conversion and nothing past it is read.
  const std::string text = "abc\x82";
  EXPECT_EQ(Shown(tavrin::WrapPreview(text, IsShiftJisLeadByte, ShiftJisToUtf16Leniently, k10By3)),
            (Lines{"abc\xEF\xBF\xBD"}));
}

// True for a high surrogate not followed by a low one, or a low one not preceded by a high one; a
// whole pair is skipped by the extra ++pos.
bool HasBrokenPair(std::u16string_view line) {
  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    const char16_t unit = line[pos];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (pos + 1 == line.size() || line[pos + 1] < 0xDC00 || line[pos + 1] > 0xDFFF) return true;
      ++pos;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

// Texts of random characters under random limits: the Shift-JIS path never hands the
// conversion a broken character (ShiftJisToUtf16 fails the test), the UTF-16 path
// never draws half a pair, and neither shows more lines than allowed or an empty one.
TEST(PreviewText, NoCharacterIsEverBroken) {
  // ソ is in the mix because its second Shift-JIS byte is 0x5C, the backslash, which a byte-wise
  // reader could take for one.
  const std::string pieces[] = {"a", " ", "\t", "あ", "ｱ", "漢", "\x01", "ソ", "、"};
  std::mt19937 random(16);
  for (int round = 0; round < 2000; ++round) {
    std::string utf8;
    const int length = static_cast<int>(random() % 80);
    for (int i = 0; i < length; ++i) utf8 += pieces[random() % std::size(pieces)];
    // The four UTF-8 bytes of this pair are cut off again before the Shift-JIS conversion.
    if (random() % 4 == 0) utf8 += "𠮷";  // in UTF-16 only: Shift-JIS has no such character
    // At least two columns, so a two-column character always fits a line.
    const PreviewLimits limits{2 + random() % 12, 1 + random() % 4};
    SCOPED_TRACE(utf8);

    const PreviewLines utf16 = tavrin::WrapPreview(Utf16(utf8), limits);
    const std::string sjisText = ShiftJis(utf8.ends_with("𠮷") ? utf8.substr(0, utf8.size() - 4) : utf8);
    const PreviewLines sjis = tavrin::WrapPreview(sjisText, IsShiftJisLeadByte, ShiftJisToUtf16, limits);
    for (const PreviewLines* lines : {&utf16, &sjis}) {
      ASSERT_LE(lines->size(), limits.Lines);
      for (const std::u16string& line : *lines) {
        ASSERT_FALSE(line.empty());
        ASSERT_FALSE(HasBrokenPair(line));
      }
    }
  }
}

TEST(PreviewText, AHugeTextShowsItsFirstLinesAndAnEllipsis) {
  // 8 << 20 is 8,388,608 units; the default limits give six lines, the last keeping 38 units
  // before the ellipsis.
  const std::u16string huge(8 << 20, u'x');
  const PreviewLines lines = tavrin::WrapPreview(huge);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines.back(), std::u16string(38, u'x') + u"…");
}

}  // namespace

namespace {

// Only the lead-byte test and the strict converter are set, so a tip that hands over half a
// character fails the test.
std::shared_ptr<const tavrin::ListSystem> ShiftJisSystem() {
  tavrin::ListSystem system;
  system.isLead = IsShiftJisLeadByte;
  system.conversion.toUtf16 = ShiftJisToUtf16;
  return std::make_shared<const tavrin::ListSystem>(system);
}

// What the tip of the list's only line shows, against the whole text wrapped.
void ExpectStartShowsAsTheWhole(tavrin::SnippetList list, bool escapes, PreviewLimits limits) {
  list.UseEscapes(escapes);
  // TextToInsert reads the whole line, which the tip from PreviewOf must agree with.
  const tavrin::SnippetText whole = list.TextToInsert(0);
  // A code-page list, of ListKind<char>, holds its text as bytes; the other kind holds UTF-16.
  const PreviewLines all = list.Visit([&](const auto& kind) -> PreviewLines {
    if constexpr (std::is_same_v<std::decay_t<decltype(kind)>, tavrin::ListKind<char>>) {
      return tavrin::WrapPreview(std::get<std::string>(whole.Value), IsShiftJisLeadByte, ShiftJisToUtf16, limits);
    } else {
      return tavrin::WrapPreview(std::get<std::u16string>(whole.Value), limits);
    }
  });
  EXPECT_EQ(Shown(tavrin::PreviewOf(list, 0, limits)), Shown(all));
}

}  // namespace

// A tip is made from the start of a long line only. Wherever the cut falls (inside a
// double-byte character, a surrogate pair, an escape, a run of line breaks), the tip
// shows what the whole text shows.
TEST(PreviewText, ALongLinesTipIsItsStartWrappedAsTheWhole) {
  // Ten Shift-JIS bytes, one holding the 0x5C trail byte of ソ.
  const std::string kanji = ShiftJis("表示ソース");
  for (const PreviewLimits limits : {PreviewLimits{}, PreviewLimits{80, 1}, PreviewLimits{7, 3}}) {
    // Shifting by 0 to 3 units moves every piece against wherever the tip's cut falls, so the cut
    // meets each offset within a piece.
    for (std::size_t shift = 0; shift < 4; ++shift) {
      SCOPED_TRACE(testing::Message() << limits.Columns << "x" << limits.Lines << ", shifted by " << shift);
      std::string codePage = "a=" + std::string(shift, 'x');
      std::u16string unicode = u"a=" + std::u16string(shift, u'x');
      // Each code-page piece is 16 bytes (10 of kanji, 6 of escapes), so the line holds 320,000
      // bytes; each UTF-16 piece is 10 units.
      for (int i = 0; i < 20000; ++i) {
        codePage += kanji + "\\n\\t\\\\";
        unicode += u"𠮷野\\n\\t\\\\ ";
      }
      // With escapes on, "\\n" and the others are read as escapes, so the cut can fall inside one.
      for (const bool escapes : {false, true}) {
        ExpectStartShowsAsTheWhole(tavrin::ReadSnippetList(codePage, ShiftJisSystem()), escapes, limits);
        tavrin::ListSystem system;
        // The UTF-16LE byte-order mark FF FE leads the bytes handed to ReadSnippetList.
        const std::string bytes = Convert(Utf8(unicode), "UTF-8", "UTF-16LE");
        ExpectStartShowsAsTheWhole(
            tavrin::ReadSnippetList("\xFF\xFE" + bytes, std::make_shared<const tavrin::ListSystem>(system)), escapes,
            limits);
      }
    }
  }
}

// The tip of a snippet being filled in marks the current field's value at each of its
// places, on whichever line the wrapping puts it.
TEST(PreviewText, MarkedSpansFollowTheWrappingAndTheStandIns) {
  // Spans are given as start and length in units of the text; each shown line carries its marks in
  // [ ].
  const struct {
    const char* behaviour;
    std::u16string_view text;
    std::vector<tavrin::TextSpan> marked;
    PreviewLimits limits;
    Lines shown;  // each line with its marks in [ ]
  } rows[] = {
      {"two places on one line", u"<b>x</b>", {{1, 1}, {6, 1}}, {}, {"<[b]>x</[b]>"}},
      {"an empty value is a place", u"Dear ,", {{5, 0}}, {}, {"Dear [],"}},
      {"a value across a wrap shows on both lines",
       u"Dear Taro Yamada",
       {{5, 11}},
       {8, 3},
       {"Dear", "[Taro]", "[Yamada]"}},
      {"a line break ends the mark's line", u"ab\r\ncd", {{1, 4}}, {}, {"a[b]", "[c]d"}},
      {"a tab's stand-in counts as one", u"\tSato", {{1, 4}}, {}, {"→[Sato]"}},
      {"a control's stand-in counts as two units", u"\x01Sato", {{0, 2}}, {}, {"[^AS]ato"}},
      {"a surrogate pair is never split", u"𠮷野", {{0, 1}}, {}, {"[𠮷]野"}},
      {"a place on a line cut with … has no mark", u"a\r\nb\r\nc", {{5, 1}}, {40, 2}, {"a", "b…"}},
      {"an empty place at a wrap shows once", u"abcd", {{2, 0}}, {2, 3}, {"ab[]", "cd"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const tavrin::MarkedPreview preview = tavrin::WrapPreview(row.text, row.marked, row.limits);
    std::vector<std::u16string> lines = preview.Lines;
    // Brackets go in from the back of each line, so that earlier offsets hold.
    for (auto mark = preview.Marks.rbegin(); mark != preview.Marks.rend(); ++mark) {
      // The closing bracket goes in first, so the mark's start still points where the opening one
      // belongs.
      lines[mark->Line].insert(mark->Start + mark->Length, u"]");
      lines[mark->Line].insert(mark->Start, u"[");
    }
    Lines shown;
    for (const auto& line : lines) shown.push_back(Utf8(line));
    EXPECT_EQ(shown, row.shown);
    // Marking must not change the wrapping itself.
    EXPECT_EQ(preview.Lines, tavrin::WrapPreview(row.text, row.limits)) << "the lines are those of the plain tip";
  }
}
