#include "ui/preview_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/case_fold.h"
#include "files/snippet_list.h"

using tavrin::IsShiftJisLeadByte;
using tavrin::PreviewQuery;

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

const tavrin::CaseFold& TestFold() {
  static const tavrin::CaseFold fold = tavrin::CaseFold::FromTextFold(IsShiftJisLeadByte, FoldAscii);
  return fold;
}

// Enter's comparison, as the fold decides.
bool FoldEquals(std::string_view a, std::string_view b) { return FoldAscii(a) == FoldAscii(b); }

// Repeated names in other letter case, a line without "=", empty texts, an empty
// name, a double-byte name, a text that holds "=".
const tavrin::SnippetList kList = tavrin::CutIntoLines(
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
    "Sig2=D\n");

std::string Tip(const PreviewQuery& query, int lookBack = tavrin::kPreviewLookBack) {
  return std::string(tavrin::PreviewSnippetText(kList.Lines, query, TestFold(), FoldEquals, lookBack));
}

std::string EnterInserts(std::string_view field) {
  return tavrin::LookUpSnippet(kList, field, IsShiftJisLeadByte, FoldEquals);
}

PreviewQuery Completed(std::string_view field, int entry) { return {field, entry, entry, field}; }
PreviewQuery Moved(std::string_view field, int entry) { return {field, entry, -1, {}}; }

TEST(PreviewChoice, ShowsWhatEnterInsertsOrNothing) {
  struct Row {
    const char* behaviour;
    PreviewQuery query;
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
      EXPECT_EQ(tip, EnterInserts(row.query.FieldText));
    }
  }
}

// Past the lines it may look back over, an entry reached in the list shows nothing;
// one that the completion made current still shows.
TEST(PreviewChoice, LooksBackNoFurtherThanItsBound) {
  EXPECT_EQ(Tip(Moved("sig2", 9), 9), "C");
  EXPECT_EQ(Tip(Moved("sig2", 9), 8), "");
  EXPECT_EQ(Tip(Completed("sig2", 9), 8), "C");
}

// The first line with an "=" whose name equals the text, or -1: the line Enter takes.
int LineEnterTakes(std::string_view field) {
  for (std::size_t index = 0; index < kList.Lines.size(); ++index) {
    const std::string_view line = kList.Lines[index];
    const std::size_t equals = tavrin::FindFirstChar(line, '=', IsShiftJisLeadByte);
    if (equals != std::string_view::npos && FoldEquals(line.substr(0, equals), field)) return static_cast<int>(index);
  }
  return -1;
}

// Every field text that names a line (as written and in other case), some that name
// none, against every current entry, as left by the completion or by a move in the
// list: the tip shows exactly when the current entry is the line Enter takes.
TEST(PreviewChoice, AgreesWithEnterOverEveryFieldAndCurrentEntry) {
  std::vector<std::string> fields = {"", "x", "si", "sig=A", "note"};
  for (const std::string_view line : kList.Lines) {
    const std::string name(line.substr(0, tavrin::FindFirstChar(line, '=', IsShiftJisLeadByte)));
    std::string upper = name;
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
    fields.insert(fields.end(), {name, upper});
  }
  const int count = static_cast<int>(kList.Lines.size());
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
