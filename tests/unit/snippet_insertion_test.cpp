/*
 * Tests InsertSnippet against FakeView, whose three callbacks edit a string and log each call, so
 * a row checks both the calls made and the text and caret they leave. With no marker, or with the
 * marker at the end, the snippet goes in with one replacement. Otherwise the part before the
 * marker is inserted, the caret position is read, the rest is inserted, and the caret is set to
 * the position read, unless the view gave no usable answer.
 */
#include "editor/snippet_insertion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using tavrin::InsertionOs;
using tavrin::InsertSnippet;

namespace {

// An edit view in a string: a text, a selection, and a log of the messages it took.
struct FakeView {
  std::string text;
  std::size_t selStart = 0;
  std::size_t selEnd = 0;
  bool answersPosition = true;
  std::optional<std::uint32_t> forcedAnswer;  // a view that answers something else
  std::string log;

  InsertionOs<char> Os() {
    InsertionOs<char> os;
    os.replaceSelection = [this](const std::string& part) {
      log += "replace(" + part + ") ";
      // Replaces the selection, then collapses it just after the inserted part, so the next
      // replacement continues from there.
      text.replace(selStart, selEnd - selStart, part);
      selStart = selEnd = selStart + part.size();
    };
    os.caretPosition = [this]() -> std::optional<std::uint32_t> {
      log += "getsel ";
      // A forced answer takes precedence over the real position, so a row can have the view report
      // 0 after text went in.
      if (forcedAnswer) return forcedAnswer;
      if (!answersPosition) return std::nullopt;
      return static_cast<std::uint32_t>(selStart);
    };
    os.setCaret = [this](std::uint32_t position) {
      log += "setsel(" + std::to_string(position) + ") ";
      selStart = selEnd = position;
    };
    return os;
  }
};

TEST(SnippetInsertion, TheCaretEndsAtTheMarkerOrAfterTheText) {
  constexpr std::size_t kAfter = std::string::npos;  // after the text
  struct Row {
    const char* behaviour;
    std::string text;  // the decoded snippet
    std::size_t caret;
    std::string view;                     // the view's text; the selection is what [ and ] enclose
    std::optional<std::uint32_t> answer;  // the view's answer when it differs from its caret
    bool answers;
    std::string log;
    std::string result;
    std::size_t caretAfter;
  };
  // Carets are positions in the view's text, which keeps its brackets: "<b></b>" with the marker
  // at 3 into "[]" ends at 1 + 3 = 4. An answer of 0 is accepted only when nothing went in before
  // the marker.
  const Row rows[] = {
      {"no marker: one replacement", "ab\r\ncd", kAfter, "[]", {}, true, "replace(ab\r\ncd) ", "[ab\r\ncd]", 7},
      {"a marker: before, read, after, caret back",
       "<b></b>",
       3,
       "[]",
       {},
       true,
       "replace(<b>) getsel replace(</b>) setsel(4) ",
       "[<b></b>]",
       4},
      {"over a selection", "(x)", 1, "[abc]", {}, true, "replace(() getsel replace(x)) setsel(2) ", "[(x)]", 2},
      {"the marker at the start", "ab", 0, "[]", {}, true, "replace() getsel replace(ab) setsel(1) ", "[ab]", 1},
      {"the marker at the end: one replacement", "ab", 2, "[]", {}, true, "replace(ab) ", "[ab]", 3},
      {"a view that does not answer keeps the caret after the text",
       "<b></b>",
       3,
       "[]",
       {},
       false,
       "replace(<b>) getsel replace(</b>) ",
       "[<b></b>]",
       8},
      {"an answer of 0 after a text went in is no answer", "<b></b>", 3, "[]", 0u, true,
       "replace(<b>) getsel replace(</b>) ", "[<b></b>]", 8},
      {"an answer of 0 with nothing before the marker is one", "ab", 0, "]", 0u, true,
       "replace() getsel replace(ab) setsel(0) ", "ab]", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    // The selection is between the brackets, which stay.
    const std::size_t open = row.view.find('[');
    // A view string with no [ starts the selection at 0, as in the last row "]".
    const std::size_t start = open == std::string::npos ? 0 : open + 1;
    // Member order: text, selection start, selection end at the ], whether the view answers, the
    // forced answer, an empty log.
    FakeView view{row.view, start, row.view.find(']'), row.answers, row.answer, ""};
    InsertSnippet(row.text, row.caret, view.Os());
    EXPECT_EQ(view.log, row.log);
    EXPECT_EQ(view.text, row.result);
    EXPECT_EQ(view.selStart, row.caretAfter);
    EXPECT_EQ(view.selEnd, row.caretAfter);
  }
}

}  // namespace
