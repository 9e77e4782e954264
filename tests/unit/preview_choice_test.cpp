#include "ui/preview/preview_choice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/test_list_system.h"
#include "common/case_fold.h"
#include "files/snippet_list.h"

using tavrin::IsShiftJisLeadByte;

namespace {

// ASCII letters fold to lower case, character by character, so that a trail byte is
// never folded.
std::string FoldAscii(std::string_view text) {
  std::string folded(text);
  for (std::size_t pos = 0; pos < folded.size(); pos += tavrin::CharLengthAt(folded, pos, IsShiftJisLeadByte)) {
    if (folded[pos] >= 'A' && folded[pos] <= 'Z') folded[pos] = static_cast<char>(folded[pos] + 0x20);
  }
  return folded;
}

// The field's text stands for the list's bytes unit for unit, so that Shift-JIS bytes
// can be typed here without the system's conversion.
constexpr auto Units = tavrin::testing::BytesAsUnits;
constexpr auto Bytes = tavrin::testing::UnitsAsBytes;

const auto kSystem = std::make_shared<const tavrin::ListSystem>(tavrin::ListSystem{
    IsShiftJisLeadByte,
    [] {
      return std::make_shared<const tavrin::CaseFold>(tavrin::CaseFold::FromTextFold(IsShiftJisLeadByte, FoldAscii));
    },
    nullptr,
    {Bytes, Units}});

// Repeated names in other letter case, a line without "=", empty texts, an empty
// name, a double-byte name, a text that holds "=".
constexpr std::string_view kListBytes =
    "sig=A\n"
    "note\n"
    "SIG=B\n"
    "mail=\n"
    "Mail=M2\n"
    "=for the empty name\n"
    "\x82\xe6\x82\xeb\x82\xb5\x82\xad=\x82\xe6\x82\xeb\x82\xb5\x82\xad\x82\xa8\x8a\xe8\x82\xa2\n"  // よろしく=よろしくお願い
    "addr=x=y\n"
    "\n"
    "sig2=C\n"
    "Sig2=D\n";
const tavrin::SnippetList kList = tavrin::ReadSnippetList(kListBytes, kSystem);
const tavrin::CodePageSnippetList kCut = tavrin::CutIntoLines(kListBytes);
const std::vector<std::string_view>& kLines = kCut.Lines;

// What a query stands for, in the list's bytes.
struct Query {
  std::string_view field;
  int current = -1;
  int completed = -1;
  std::string_view completedText;
};

std::string TextOf(int line) { return line < 0 ? std::string() : std::get<std::string>(kList.TextAt(line).Value); }

std::string Tip(const Query& query) {
  const std::u16string field = Units(query.field);
  const std::u16string completed = Units(query.completedText);
  return TextOf(tavrin::PreviewLine(kList, {field, query.current, query.completed, completed}));
}

std::string EnterInserts(std::string_view field) { return TextOf(kList.LineNamed(Units(field))); }

Query Completed(std::string_view field, int entry) { return {field, entry, entry, field}; }
Query Moved(std::string_view field, int entry) { return {field, entry, -1, {}}; }

TEST(PreviewChoice, ShowsWhatEnterInsertsOrNothing) {
  struct Row {
    const char* behaviour;
    Query query;
    std::string tip;
  };
  const Row rows[] = {
      {"s completed to sig", Completed("sig", 0), "A"},
      {"S completed to Sig keeps the typed case", Completed("Sig", 0), "A"},
      {"Down onto the first sig", Moved("sig", 0), "A"},
      {"Down onto SIG, a later duplicate: Enter inserts A, so nothing", Moved("SIG", 2), ""},
      {"Down onto a line without =", Moved("", 1), ""},
      {"a name whose text is empty", Moved("mail", 3), ""},
      {"Mail after mail, whose empty text Enter takes", Moved("Mail", 4), ""},
      {"the empty name chosen", Moved("", 5), "for the empty name"},
      {"a double-byte name", Completed("\x82\xe6\x82\xeb\x82\xb5\x82\xad", 6),
       "\x82\xe6\x82\xeb\x82\xb5\x82\xad\x82\xa8\x8a\xe8\x82\xa2"},
      {"a text that holds =", Moved("addr", 7), "x=y"},
      {"a field that holds =, which no name does", Moved("addr=x", 7), ""},
      {"the completed rest deleted", {"si", 0, 0, "sig"}, ""},
      {"the field names another line than the current entry", Moved("mail", 0), ""},
      {"no current entry: nothing rather than a search", Moved("sig", -1), ""},
      {"a current entry past the list", Moved("sig", 11), ""},
      {"the completion's record of another text", {"sig2", 9, 9, "sig"}, "C"},
      {"Down onto Sig2 after sig2", Moved("Sig2", 10), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const std::string tip = Tip(row.query);
    EXPECT_EQ(tip, row.tip);
    if (!tip.empty()) {
      EXPECT_EQ(tip, EnterInserts(row.query.field));
    }
  }
}

// The first line with an "=" whose name equals the text, or -1: the line Enter takes.
int LineEnterTakes(std::string_view field) {
  for (std::size_t index = 0; index < kLines.size(); ++index) {
    const std::string_view line = kLines[index];
    const std::size_t equals = tavrin::FindFirstChar(line, '=', IsShiftJisLeadByte);
    if (equals != std::string_view::npos && FoldAscii(line.substr(0, equals)) == FoldAscii(field)) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// Every field text that names a line (as written and in other case), some that name
// none, against every current entry, as left by the completion or by a move in the
// list: the tip shows exactly when the current entry is the line Enter takes.
TEST(PreviewChoice, AgreesWithEnterOverEveryFieldAndCurrentEntry) {
  std::vector<std::string> fields = {"", "x", "si", "sig=A", "note"};
  for (const std::string_view line : kLines) {
    const std::string name(line.substr(0, tavrin::FindFirstChar(line, '=', IsShiftJisLeadByte)));
    std::string upper = name;
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
    fields.insert(fields.end(), {name, upper});
  }
  const int count = static_cast<int>(kLines.size());
  for (const std::string& field : fields) {
    const int taken = LineEnterTakes(field);
    for (int current = -1; current <= count; ++current) {
      SCOPED_TRACE(testing::Message() << "field " << testing::PrintToString(field) << ", current " << current);
      const std::string expected = current == taken ? EnterInserts(field) : "";
      EXPECT_EQ(Tip(Moved(field, current)), expected);
      // The completion only ever completes to the line Enter takes.
      if (current == taken && !field.empty()) {
        EXPECT_EQ(Tip(Completed(field, current)), expected);
      }
    }
  }
}

}  // namespace
