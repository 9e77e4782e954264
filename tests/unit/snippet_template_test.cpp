/*
 * Tests snippet templates. ParseSnippetTemplate splits a raw snippet into pieces (text, numbered
 * fields, date, time, clipboard and caret) plus a list of fields with defaults, and RenderTemplate
 * fills them to give UTF-16 text and a caret offset. Describe and DescribeFields print a parse as
 * one line each, so rows compare parses as strings; code-page parses pass through TemplateInUtf16
 * with a small Shift-JIS table before rendering. FakeSystem gives fixed date, time and clipboard
 * answers. The FieldFilling tests replay typing, Tab and Shift+Tab and check the current field,
 * the preview with its marked spans, and the final result.
 */
#include "files/snippet_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/ansi_text.h"
#include "files/field_filling.h"

using tavrin::FieldFilling;
using tavrin::IsShiftJisLeadByte;
using tavrin::kCaretAfterText;
using tavrin::ParseSnippetTemplate;
using tavrin::PieceKind;
using tavrin::SnippetTemplate;
using tavrin::TemplateSystem;

namespace {

constexpr std::size_t kAfter = kCaretAfterText;

std::u16string Units(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A text as the test shows it: printable ASCII as it is, any other unit as a hex escape.
template <class Char>
std::string Show(std::basic_string_view<Char> text) {
  std::string shown;
  for (const Char c : text) {
    // Compares as unsigned so that bytes above 0x7F in a char text are not negative and are not
    // taken as printable.
    const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    char buffer[8];
    if (unit >= 0x20 && unit < 0x7F) {
      shown += static_cast<char>(unit);
    } else {
      std::snprintf(buffer, sizeof buffer, unit < 0x80 || sizeof(Char) == 1 ? "\\x%02X" : "\\u%04X",
                    static_cast<unsigned>(unit));
      shown += buffer;
    }
  }
  return shown;
}

// The pieces in one line: "text" {N} date date:PICTURE time clipboard ^ (the caret).
template <class Char>
std::string Describe(const SnippetTemplate<Char>& snippet) {
  std::string line;
  for (const auto& piece : snippet.Pieces) {
    if (!line.empty()) line += ' ';
    const std::string text = Show<Char>(piece.Text);
    // Date and time pieces keep their picture in Text; HasPicture tells an empty picture, shown as
    // "date:", from none.
    const std::string picture = piece.HasPicture ? ":" + text : "";
    switch (piece.Kind) {
      case PieceKind::Text:
        line += '"' + text + '"';
        break;
      case PieceKind::Field:
        // A field piece holds an index into Fields, and the line shows that field's number, not
        // the index.
        line += '{' + std::to_string(snippet.Fields[piece.Field].Number) + '}';
        break;
      case PieceKind::Date:
        line += "date" + picture;
        break;
      case PieceKind::Time:
        line += "time" + picture;
        break;
      case PieceKind::Clipboard:
        line += "clipboard";
        break;
      case PieceKind::Caret:
        line += '^';
        break;
    }
  }
  return line;
}

// The fields in order: N:"default".
template <class Char>
std::string DescribeFields(const SnippetTemplate<Char>& snippet) {
  std::string line;
  for (const auto& field : snippet.Fields) {
    if (!line.empty()) line += ' ';
    line += std::to_string(field.Number) + ":\"" + Show<Char>(field.Default) + '"';
  }
  return line;
}

// A stand-in for the system at 2026-12-15 09:05 with "copied" on the clipboard: the
// short formats, or the picture with its year, month, day, hour and minute filled.
std::u16string Format(std::optional<std::u16string_view> picture, std::u16string_view shortFormat) {
  // No picture asks for the short format; otherwise each listed code is replaced at every
  // occurrence, so "HH:mm" gives "09:05".
  if (!picture) return std::u16string(shortFormat);
  std::u16string text(*picture);
  for (const auto& [code, value] :
       {std::pair{u"yyyy", u"2026"}, {u"MM", u"12"}, {u"dd", u"15"}, {u"HH", u"09"}, {u"mm", u"05"}}) {
    for (std::size_t at; (at = text.find(code)) != text.npos;) {
      text.replace(at, std::u16string_view(code).size(), value);
    }
  }
  return text;
}

TemplateSystem FakeSystem() {
  // The date and time callbacks take the optional picture; the third answers the clipboard.
  return {[](auto picture) { return Format(picture, u"2026/12/15"); },
          [](auto picture) { return Format(picture, u"9:05"); }, [] { return std::u16string(u"copied"); }};
}

// The few Shift-JIS characters the rows use, each one unit; any other double-byte
// character becomes U+FFFD. The real conversion is the system's.
std::u16string FakeShiftJisToUtf16(std::string_view bytes) {
  std::u16string units;
  for (std::size_t pos = 0; pos < bytes.size();) {
    // Steps by whole characters, so in the unclosed-field row 95 and the } after it form one
    // character, which is not in the table and becomes U+FFFD.
    const std::size_t length = tavrin::CharLengthAt(bytes, pos, IsShiftJisLeadByte);
    const std::string_view c = bytes.substr(pos, length);
    if (length == 1) {
      // Single bytes widen unchanged, which gives the right unit for the ASCII the rows use.
      units += static_cast<char16_t>(static_cast<unsigned char>(c[0]));
    } else if (c == "\x95\x5C") {
      units += u'表';
    } else if (c == "\x83\x7D") {
      units += u'マ';
    } else {
      units += u'\uFFFD';
    }
    pos += length;
  }
  return units;
}

// The template with its defaults and the fake system.
tavrin::RenderedSnippet RenderDefaults(const SnippetTemplate<char16_t>& snippet) {
  // With the empty second argument each field renders its default, as the rows' expected texts
  // show.
  return tavrin::RenderTemplate(snippet, {}, tavrin::ReadVariables(snippet, FakeSystem()));
}

struct Row {
  const char* behaviour;
  std::string_view raw;
  std::string_view pieces;
  std::string_view fields;
  std::string_view text;  // rendered with the defaults
  // UTF-16 units before the caret in the rendered text, or kAfter when the template has no caret.
  std::size_t caret;
};

// ASCII rows, which read alike as Shift-JIS bytes and as UTF-16.
const Row kAsciiRows[] = {
    {"a field", "Dear \\{1},", R"("Dear " {1} ",")", R"(1:"")", "Dear ,", kAfter},
    {"a field with a default", "Dear \\{1:Sato}-san", R"("Dear " {1} "-san")", R"(1:"Sato")", "Dear Sato-san", kAfter},
    {"a number used twice is one field; the first place with a default gives it", "\\{1}\\{2:b}\\{1:a}\\{1:c}",
     "{1} {2} {1} {1}", R"(1:"a" 2:"b")", "abaa", kAfter},
    {"an empty default is a default", "\\{1:}\\{1:x}", "{1} {1}", R"(1:"")", "", kAfter},
    {"nine fields, in the order of their first place",
     "\\{9:i}\\{8:h}\\{7:g}\\{6:f}\\{5:e}\\{4:d}\\{3:c}\\{2:b}\\{1:a}", "{9} {8} {7} {6} {5} {4} {3} {2} {1}",
     R"(9:"i" 8:"h" 7:"g" 6:"f" 5:"e" 4:"d" 3:"c" 2:"b" 1:"a")", "ihgfedcba", kAfter},
    {"\\{10}, \\{0}, \\{x} and \\{Date} stay as written", "\\{10}\\{0}\\{x}\\{Date}", R"("\{10}\{0}\{x}\{Date}")", "",
     "\\{10}\\{0}\\{x}\\{Date}", kAfter},
    {"an unclosed field stays, and the escapes after it count", "\\{1:abc\\n", R"("\{1:abc\x0D\x0A")", "",
     "\\{1:abc\r\n", kAfter},
    {"\\{ at the end stays", "a\\{", R"("a\{")", "", "a\\{", kAfter},
    {"a backslash pair before { makes no field", "\\\\{1}", R"("\{1}")", "", "\\{1}", kAfter},
    {"a default runs to the first }", "\\{1:a}b}", R"({1} "b}")", R"(1:"a")", "ab}", kAfter},
    {"a default is taken as written", "\\{1:x\\ny\\|}", "{1}", R"(1:"x\ny\|")", "x\\ny\\|", kAfter},
    {"the date in the short format", "\\{date}", "date", "", "2026/12/15", kAfter},
    {"the date in a picture", "\\{date:yyyy-MM-dd}", "date:yyyy-MM-dd", "", "2026-12-15", kAfter},
    {"a time's picture runs past its colons", "\\{time} \\{time:HH:mm}", R"(time " " time:HH:mm)", "", "9:05 09:05",
     kAfter},
    {"an empty picture is a picture", "[\\{date:}]", R"("[" date: "]")", "", "[]", kAfter},
    {"the clipboard", "<\\{clipboard}>", R"("<" clipboard ">")", "", "<copied>", kAfter},
    {"the clipboard takes no picture", "\\{clipboard:x}", R"("\{clipboard:x}")", "", "\\{clipboard:x}", kAfter},
    {"the caret before a field", "\\|\\{1:abc}", "^ {1}", R"(1:"abc")", "abc", 0},
    {"the caret counted after the values", "\\{1:ab}-\\{date}\\|!", R"({1} "-" date ^ "!")", R"(1:"ab")",
     "ab-2026/12/15!", 13},
    {"a second caret inserts nothing", "\\{1:a}\\|b\\|c", R"({1} ^ "bc")", R"(1:"a")", "abc", 1},
    {"the old escapes between fields", "\\{1}\\n\\t\\\\\\{2}", R"({1} "\x0D\x0A\x09\" {2})", R"(1:"" 2:"")", "\r\n\t\\",
     kAfter},
    {"a text without fields", "Best\\nJo\\|", R"("Best\x0D\x0AJo" ^)", "", "Best\r\nJo", 8},
};

// A field number is one digit from 1 to 9, so \\{10} and \\{0} stay text. A field's default is the
// first given at any of its places, and it is taken as written, so \\n in it is not decoded. The
// caret row gives 13: two units of ab, one of the dash and ten of the short date.
TEST(SnippetTemplate, ParseAndRenderACodePageText) {
  for (const Row& row : kAsciiRows) {
    SCOPED_TRACE(row.behaviour);
    const auto snippet = ParseSnippetTemplate(row.raw, IsShiftJisLeadByte);
    EXPECT_EQ(Describe(snippet), row.pieces);
    EXPECT_EQ(DescribeFields(snippet), row.fields);
    // Code-page parses are converted to UTF-16 before rendering, so both tests compare the same
    // UTF-16 text and caret.
    const auto rendered = RenderDefaults(tavrin::TemplateInUtf16(snippet, FakeShiftJisToUtf16));
    EXPECT_EQ(rendered.Text, Units(row.text));
    EXPECT_EQ(rendered.Caret, row.caret);
  }
}

TEST(SnippetTemplate, ParseAndRenderAUtf16Text) {
  for (const Row& row : kAsciiRows) {
    SCOPED_TRACE(row.behaviour);
    // Widened to UTF-16, the same rows must parse to the same description as the bytes did.
    const auto snippet = ParseSnippetTemplate(Units(row.raw));
    EXPECT_EQ(Describe(snippet), row.pieces);
    EXPECT_EQ(DescribeFields(snippet), row.fields);
    const auto rendered = RenderDefaults(snippet);
    EXPECT_EQ(rendered.Text, Units(row.text));
    EXPECT_EQ(rendered.Caret, row.caret);
  }
}

struct ConvertedRow {
  const char* behaviour;
  std::string_view raw;
  std::string_view pieces;
  std::string_view fields;
  std::u16string text;
  std::size_t caret;
};

// 表 is 95 5C: its trail byte is the byte of a backslash. マ is 83 7D: its trail byte
// is the byte of "}".
TEST(SnippetTemplate, AShiftJisTrailByteNeitherOpensNorClosesAField) {
  // In the unclosed-field row 95 takes } as its trail, so nothing closes the field and the whole
  // text stays. In the last row the caret is 3, one unit for 表 and one for each マ, though those
  // characters take six bytes.
  const ConvertedRow rows[] = {
      {"表 before { is no escape", "\x95\x5C{1}", R"("\x95\{1}")", "", u"表{1}", kAfter},
      {"表, then a field", "\x95\x5C\\{1}", R"("\x95\" {1})", R"(1:"")", u"表", kAfter},
      {"マ in a default does not end it", "\\{1:\x83\x7D}", "{1}", R"(1:"\x83}")", u"マ", kAfter},
      {"a lead byte takes the } after it: the field is unclosed", "\\{1:\x95}", R"("\{1:\x95}")", "", u"\\{1:\uFFFD",
       kAfter},
      {"the caret after 表 and a default, in UTF-16 units", "\x95\x5C\\{1:\x83\x7D\x83\x7D}\\|", R"("\x95\" {1} ^)",
       R"(1:"\x83}\x83}")", u"表ママ", 3},
  };
  for (const ConvertedRow& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const auto snippet = ParseSnippetTemplate(row.raw, IsShiftJisLeadByte);
    EXPECT_EQ(Describe(snippet), row.pieces);
    EXPECT_EQ(DescribeFields(snippet), row.fields);
    const auto rendered = RenderDefaults(tavrin::TemplateInUtf16(snippet, FakeShiftJisToUtf16));
    EXPECT_EQ(rendered.Text, row.text);
    EXPECT_EQ(rendered.Caret, row.caret);
  }
}

TEST(SnippetTemplate, SurrogatePairsStayWholeAndTheCaretNeverSplitsOne) {
  // 😀 is D83D DE00.
  struct Utf16Row {
    const char* behaviour;
    std::u16string raw;
    std::string_view fields;
    std::u16string text;
    std::size_t caret;
  };
  // Carets count UTF-16 units, so a pair before the marker gives 2. In the last row the empty
  // field renders nothing, the halves join into one pair, and a caret that would fall between them
  // goes before the pair, at 0.
  const Utf16Row rows[] = {
      {"a pair in a default", u"\\{1:\U0001F600}\\|", R"(1:"\uD83D\uDE00")", u"\U0001F600", 2},
      {"a pair right before a field", u"\U0001F600\\{1:x}", R"(1:"x")", u"\U0001F600x", kAfter},
      {"halves joined by an empty field: the caret goes before the pair", u"\xD83D\\{1}\\|\xDE00", R"(1:"")",
       u"\U0001F600", 0},
  };
  for (const Utf16Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const auto snippet = ParseSnippetTemplate(row.raw);
    EXPECT_EQ(DescribeFields(snippet), row.fields);
    const auto rendered = RenderDefaults(snippet);
    EXPECT_EQ(rendered.Text, row.text);
    EXPECT_EQ(rendered.Caret, row.caret);
  }
}

// HasFields holds only when a numbered field parsed, HasVariables only when date, time or
// clipboard did; \\{10} and the unclosed \\{date stay text and count as neither.
TEST(SnippetTemplate, SaysWhetherAnythingNeedsFillingOrTheSystem) {
  const struct {
    std::string_view raw;
    bool fields;
    bool variables;
  } rows[] = {
      {"plain\\n\\|", false, false},      {"\\{1}", true, false},          {"\\{time:HH}", false, true},
      {"\\{clipboard}\\{2}", true, true}, {"\\{10}\\{date", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.raw);
    const auto snippet = ParseSnippetTemplate(Units(row.raw));
    EXPECT_EQ(snippet.HasFields(), row.fields);
    EXPECT_EQ(snippet.HasVariables(), row.variables);
  }
}

// The text with the marked spans in [ ] and the caret as "|".
std::string ShowPreview(const tavrin::RenderedSnippet& rendered) {
  std::string shown;
  // Visits every position including the end, writing span closings, then openings, then the caret,
  // then the unit there, so a span ending where another starts reads "][".
  for (std::size_t at = 0; at <= rendered.Text.size(); ++at) {
    for (const auto& span : rendered.Marked) {
      // at > span.Start keeps an empty span from closing here; it is written as "[]" where it
      // opens.
      if (span.Start + span.Length == at && at > span.Start) shown += ']';
    }
    for (const auto& span : rendered.Marked) {
      if (span.Start == at) shown += span.Length == 0 ? "[]" : "[";
    }
    if (at == rendered.Caret) shown += '|';
    if (at < rendered.Text.size()) shown += Show(std::u16string_view(rendered.Text).substr(at, 1));
  }
  return shown;
}

// Gestures, separated by blanks: "=text" types text into the field, ">" is Tab, "<"
// Shift+Tab.
void Play(FieldFilling& filling, std::string_view gestures) {
  while (!gestures.empty()) {
    // A gesture runs to the next blank or to the end; the prefix removal below also drops the
    // blank without running past the end.
    const std::size_t end = std::min(gestures.find(' '), gestures.size());
    const std::string_view gesture = gestures.substr(0, end);
    if (gesture == ">") filling.Next();
    if (gesture == "<") filling.Previous();
    // A gesture matching none of the three forms does nothing; a bare "=" types an empty value.
    if (gesture.starts_with('=')) filling.Type(Units(gesture.substr(1)));
    gestures.remove_prefix(std::min(end + 1, gestures.size()));
  }
}

TEST(FieldFilling, GesturesFillTheTextThatEnterInserts) {
  const struct {
    const char* behaviour;
    std::string_view gestures;
    std::size_t current;
    std::string_view preview;  // the current field's places in [ ]
    std::string_view result;   // the caret as "|"
  } rows[] = {
      {"Enter at once: the defaults", "", 0, "To [name], from  at 09:05|. Re: [name]",
       "To name, from  at 09:05|. Re: name"},
      {"typing fills the field at each of its places", "=Sato", 0, "To [Sato], from  at 09:05|. Re: [Sato]",
       "To Sato, from  at 09:05|. Re: Sato"},
      {"Tab keeps what was typed; the caret counts the values", "=Sato > =Jo", 1,
       "To Sato, from [Jo] at 09:05|. Re: Sato", "To Sato, from Jo at 09:05|. Re: Sato"},
      {"Shift+Tab goes back and typing replaces the value", "=Sato > =Jo < =Ken", 0,
       "To [Ken], from Jo at 09:05|. Re: [Ken]", "To Ken, from Jo at 09:05|. Re: Ken"},
      {"Tab stops at the last field", "> > =Jo", 1, "To name, from [Jo] at 09:05|. Re: name",
       "To name, from Jo at 09:05|. Re: name"},
      {"Shift+Tab stops at the first field", "< =Ken", 0, "To [Ken], from  at 09:05|. Re: [Ken]",
       "To Ken, from  at 09:05|. Re: Ken"},
      {"typing nothing empties a default", "=", 0, "To [], from  at 09:05|. Re: []", "To , from  at 09:05|. Re: "},
  };
  // Field 1, default "name", appears twice and field 2 once; the time renders from its picture and
  // the caret follows it, so typed values shift the caret.
  const auto snippet = ParseSnippetTemplate(u"To \\{1:name}, from \\{2} at \\{time:HH:mm}\\|. Re: \\{1}");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.behaviour);
    // A new filling for each row, so gestures never carry over from one row to the next.
    FieldFilling filling(snippet, FakeSystem());
    Play(filling, row.gestures);
    EXPECT_EQ(filling.Current(), row.current);
    EXPECT_EQ(ShowPreview(filling.Preview()), row.preview);
    const auto result = filling.Result();
    std::u16string shown = result.Text;
    // Putting "|" at the result's caret gives one string to compare, and checks that the caret
    // counts the typed values.
    shown.insert(result.Caret, u"|");
    EXPECT_EQ(Show<char16_t>(shown), row.result);
  }
}

// The clipboard is read once, when filling starts: what the tip showed is what goes in.
TEST(FieldFilling, TheSystemIsAskedOnceWhenFillingStarts) {
  int reads = 0;
  TemplateSystem system = FakeSystem();
  // Each clipboard read returns its own count, so "1" at both places and reads ending at 1 show
  // the system was asked once, when the filling was built.
  system.clipboardText = [&reads] { return Units(std::to_string(++reads)); };
  FieldFilling filling(ParseSnippetTemplate(u"\\{clipboard}\\{1:a}\\{clipboard}"), system);
  filling.Type(u"b");
  EXPECT_EQ(filling.Preview().Text, u"1b1");
  EXPECT_EQ(filling.Result().Text, u"1b1");
  EXPECT_EQ(reads, 1);
}

TEST(FieldFilling, WithoutFieldsGesturesChangeNothing) {
  // A default TemplateSystem has no callbacks set; the date then renders as empty text instead of
  // failing.
  FieldFilling filling(ParseSnippetTemplate(u"\\{date}\\|"), TemplateSystem{});
  filling.Type(u"lost");
  // With no fields, Next and Previous return false and typing has nothing to fill.
  EXPECT_FALSE(filling.Next());
  EXPECT_FALSE(filling.Previous());
  EXPECT_EQ(filling.Count(), 0u);
  EXPECT_EQ(filling.Result().Text, u"") << "an unset system gives empty text";
  // The caret is 0 because the marker follows the empty date.
  EXPECT_EQ(filling.Result().Caret, 0u);
}

}  // namespace
