#include "ui/model/filling_stage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "../support/test_list_system.h"
#include "common/ansi_text.h"
#include "files/snippet_list.h"

using tavrin::FieldFilling;
using tavrin::FillingStage;
using tavrin::ParseSnippetTemplate;
using tavrin::TemplateSystem;
using tavrin::Utf16FieldState;

namespace {

TemplateSystem FakeSystem() {
  TemplateSystem system;
  // Returns one fixed text when a picture is given and another when none is, so the output shows
  // which form the template asked for.
  system.formatDate = [](std::optional<std::u16string_view> picture) {
    return picture ? std::u16string(u"2026-12-15") : std::u16string(u"2026/12/15");
  };
  system.clipboardText = [] { return std::u16string(u"copied"); };
  return system;
}

// The field as the test shows it: the selection in [ ], the caret as "|".
std::u16string Shown(const Utf16FieldState& field) {
  std::u16string shown = field.Text;
  // A caret is drawn as | at its position. Otherwise ] goes in at SelEnd before [ goes in at
  // SelStart, which keeps the earlier position valid when SelStart is the smaller bound.
  if (field.SelStart == field.SelEnd) return shown.insert(field.SelStart, u"|");
  shown.insert(field.SelEnd, u"]");
  return shown.insert(field.SelStart, u"[");
}

// The window's side, in short: gestures separated by blanks. "=text" types text over
// the selection, "<-" is Backspace, ">" Tab and "<" Shift+Tab; after a move the field
// shows the new field's value, selected. Characters are single units here.
class Window {
 public:
  // The window opens on the stage's first field, with its default selected.
  explicit Window(FillingStage& stage) : stage_(stage), field_(stage.Field()) {}

  void Play(std::u16string_view gestures) {
    while (!gestures.empty()) {
      // For the last gesture, find gives npos, which is clamped to the size. remove_prefix then
      // drops the gesture and its blank, clamped so that the last gesture empties the view.
      const std::size_t end = std::min(gestures.find(u' '), gestures.size());
      Do(gestures.substr(0, end));
      gestures.remove_prefix(std::min(end + 1, gestures.size()));
    }
  }
  const Utf16FieldState& Field() const { return field_; }

 private:
  void Do(std::u16string_view gesture) {
    if (gesture == u">" || gesture == u"<") {
      // Tab reports whether the stage moved, and only then does the field take the new field's
      // value. A Tab past the last field therefore keeps the typed text, and no Tab is reported
      // through Edited.
      if (stage_.Tab(gesture == u"<")) field_ = stage_.Field();
      return;
    }
    if (gesture == u"<-") {
      // Backspace is a pure function of the field, so it can also be tested on its own below.
      field_ = FillingStage::Backspace(field_);
    } else if (gesture.starts_with(u'=')) {
      const std::size_t begin = std::min(field_.SelStart, field_.SelEnd);
      const std::size_t end = std::max(field_.SelStart, field_.SelEnd);
      field_.Text.replace(begin, end - begin, gesture.substr(1));
      // The caret lands after the typed text: the gesture's size minus the equals sign is the
      // number of units typed.
      field_.SelStart = field_.SelEnd = begin + gesture.size() - 1;
    }
    // Every edit, even one that changes nothing, reports the whole field text to the stage.
    stage_.Edited(field_.Text);
  }

  FillingStage& stage_;
  Utf16FieldState field_;
};

std::u16string WithCaret(const tavrin::SnippetText& text) {
  // std::get throws unless the value holds UTF-16 text. A caret beyond the end leaves the text
  // shown without a caret mark.
  std::u16string shown = std::get<std::u16string>(text.Value);
  return text.Caret > shown.size() ? shown : shown.insert(text.Caret, u"|");
}

TEST(FillingStage, GesturesInTheFieldGiveTheTextThatEnterInserts) {
  const struct {
    const char* behaviour;
    std::u16string_view gestures;
    std::u16string_view field;    // after the gestures
    std::u16string_view caption;  // after the gestures
    std::u16string_view text;     // what Enter inserts, the caret as "|"
  } rows[] = {
      {"Enter at once: the defaults, the caret after the values", u"", u"[Mr. Sato]", u"フィールド 1/2",
       u"Dear Mr. Sato,\r\n|\r\nTaro, 2026-12-15"},
      {"typing replaces the selected default", u"=Ms.Ito", u"Ms.Ito|", u"フィールド 1/2",
       u"Dear Ms.Ito,\r\n|\r\nTaro, 2026-12-15"},
      {"Tab keeps what was typed and selects the next default", u"=Ito >", u"[Taro]", u"フィールド 2/2",
       u"Dear Ito,\r\n|\r\nTaro, 2026-12-15"},
      {"two fields typed", u"=Ito > =Jo", u"Jo|", u"フィールド 2/2", u"Dear Ito,\r\n|\r\nJo, 2026-12-15"},
      {"Shift+Tab goes back to the value typed", u"=Ito > =Jo <", u"[Ito]", u"フィールド 1/2",
       u"Dear Ito,\r\n|\r\nJo, 2026-12-15"},
      {"a Tab past the last field stays there", u"> > > =Jo", u"Jo|", u"フィールド 2/2",
       u"Dear Mr. Sato,\r\n|\r\nJo, 2026-12-15"},
      {"a Shift+Tab before the first stays there", u"< =Ito", u"Ito|", u"フィールド 1/2",
       u"Dear Ito,\r\n|\r\nTaro, 2026-12-15"},
      {"Backspace removes the selected default", u"<-", u"|", u"フィールド 1/2", u"Dear ,\r\n|\r\nTaro, 2026-12-15"},
      {"Backspace removes the character before the caret", u"=Itoh <-", u"Ito|", u"フィールド 1/2",
       u"Dear Ito,\r\n|\r\nTaro, 2026-12-15"},
      {"Backspace at the start changes nothing", u"<- <-", u"|", u"フィールド 1/2", u"Dear ,\r\n|\r\nTaro, 2026-12-15"},
  };
  // Two fields with defaults, a caret mark, line breaks that come out as CR LF, and a variable
  // with a picture.
  const auto snippet = ParseSnippetTemplate(u"Dear \\{1:Mr. Sato},\\n\\|\\n\\{2:Taro}, \\{date:yyyy-MM-dd}");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.behaviour);
    FillingStage stage(7, FieldFilling(snippet, FakeSystem()), {u"letter", 0, 6});
    Window window(stage);
    window.Play(row.gestures);
    EXPECT_EQ(Shown(window.Field()), row.field);
    EXPECT_EQ(stage.Caption(), row.caption);
    EXPECT_EQ(WithCaret(stage.Text()), row.text);
    EXPECT_EQ(stage.Line(), 7) << "the line chosen stays the line";
    EXPECT_EQ(Shown(stage.NameInField()), u"[letter]") << "what Esc brings back";
  }
}

// A surrogate pair is one character to the selection and to Backspace.
TEST(FillingStage, ASurrogatePairIsOneCharacter) {
  // The later \{1} repeats field 1's value, so one typed value appears twice, as the last check
  // shows.
  FillingStage stage(0, FieldFilling(ParseSnippetTemplate(u"<\\{1:😀}>\\|</\\{1}>"), {}), {});
  EXPECT_EQ(stage.Field().SelEnd, 1u) << "the default selected whole";
  EXPECT_EQ(FillingStage::Backspace({u"a😀", 2, 2}).Text, u"a");
  EXPECT_EQ(FillingStage::Backspace({u"a😀b", 3, 1}).Text, u"a") << "a reversed selection";
  EXPECT_EQ(FillingStage::Backspace({u"ab", 9, 9}).Text, u"a") << "a caret past the end";
  stage.Edited(u"𠮷");
  EXPECT_EQ(WithCaret(stage.Text()), u"<𠮷>|</𠮷>") << "the caret counted in code units after the values";
}

// The list parses the one line asked for, and only with escapes on; a code-page
// list's template comes converted, so that typed values need no code page.
TEST(FillingStage, TheListGivesALineATemplateOnlyWhenItHasSomethingToFill) {
  // Four lines: a field with a default, escapes only, a variable alone, and \{10}, which must not
  // count as a field.
  const std::string_view bytes = "tag=<\\{1:b}>\\|</\\{1}>\r\nplain=a\\nb\r\nday=\\{date}\r\nodd=\\{10}\r\n";
  for (const bool utf16 : {false, true}) {
    SCOPED_TRACE(utf16 ? "UTF-16 list" : "code-page list");
    std::string file(bytes);
    if (utf16) {
      // The UTF-16 file is a little-endian byte-order mark followed by each ASCII byte and a zero
      // byte, so both lists hold the same lines.
      file = "\xFF\xFE";
      for (const char c : bytes) file += {c, '\0'};
    }
    tavrin::SnippetList list =
        tavrin::ReadSnippetList(file, tavrin::testing::AsciiListSystem(tavrin::IsShiftJisLeadByte));
    EXPECT_FALSE(list.TemplateAt(0)) << "escapes off";
    list.UseEscapes(true);
    const auto tag = list.TemplateAt(0);
    ASSERT_TRUE(tag);
    ASSERT_EQ(tag->Fields.size(), 1u);
    EXPECT_EQ(tag->Fields[0].Default, u"b");
    EXPECT_FALSE(list.TemplateAt(1)) << "escapes without fields or variables decode as before";
    EXPECT_TRUE(list.TemplateAt(2)) << "a variable alone";
    EXPECT_FALSE(list.TemplateAt(3)) << "\\{10} is no field";
    EXPECT_FALSE(list.TemplateAt(-1));
  }
}

}  // namespace
