// A character typed into the field of a code-page list is converted to the code page
// exactly or not at all: no best-fit look-alike ever stands in for it.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_convert_win32.h"
#include "ui/drop_down/code_page_completion.h"

namespace {

std::u16string Utf16(std::string_view utf8) {
  const std::wstring wide = tavrin::Utf8ToWide(utf8);
  return std::u16string(tavrin::AsUtf16(wide));
}

const tavrin::CodePageConversion kSystem{tavrin::Utf16ToAnsiExactly, tavrin::AnsiToUtf16};

}  // namespace

TEST(CodePageConversion, HoldsACharacterExactlyOrNotAtAll) {
  struct Row {
    const char* behaviour;
    std::string_view utf8;
    std::optional<std::string> ansi;
  } const rows[] = {
      {"ASCII", "sig", "sig"},
      {"empty", "", ""},
      {"Shift-JIS, trail byte of \\ included", "ソ表①", "\x83\x5C\x95\x5C\x87\x40"},
      {"half-width katakana", "ｱ", "\xB1"},
      {"é has only a best-fit e", "é", std::nullopt},
      {"¥ has only a best-fit \\", "¥", std::nullopt},
      {"an emoji", "😀", std::nullopt},
      {"CJK Extension B", "𠮷", std::nullopt},
      {"Hangul", "한", std::nullopt},
      {"one such character spoils the whole text", "sig😀", std::nullopt},
      {"a lone surrogate", "\xED\xA0\x80", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.behaviour);
    const std::u16string text = row.utf8 == "\xED\xA0\x80" ? std::u16string(1, u'\xD83D') : Utf16(row.utf8);
    EXPECT_EQ(tavrin::Utf16ToAnsiExactly(text), row.ansi);
  }
}

// The outside review's cases, with the system's conversion: é alone completed to
// "exit", and Backspace after 😀ék left "??e" in the field.
TEST(CodePageConversion, CompletionNeverMatchesNorRewritesWhatTheCodePageCannotHold) {
  const tavrin::CaseFold fold = tavrin::AnsiCaseFold();
  const std::vector<std::string_view> entries{"exit", "\x83\x5C\x81\x5B\x83\x58"};  // exit, ソース

  const tavrin::Utf16CompletionResult typed =
      tavrin::CompleteCharacter(tavrin::Utf16FieldState{u"", 0, 0}, Utf16("é"), entries, fold, kSystem);
  EXPECT_EQ(typed.Kind, tavrin::CompletionOutcome::PassToField);

  const tavrin::Utf16CompletionResult erased =
      tavrin::CompleteCharacter(tavrin::Utf16FieldState{Utf16("😀ék"), 3, 3}, u"\b", entries, fold, kSystem);
  EXPECT_EQ(erased.Kind, tavrin::CompletionOutcome::Update);
  EXPECT_EQ(erased.Field, (tavrin::Utf16FieldState{Utf16("😀é"), 2, 2}));

  const tavrin::Utf16CompletionResult completed =
      tavrin::CompleteCharacter(tavrin::Utf16FieldState{u"", 0, 0}, Utf16("ソ"), entries, fold, kSystem);
  EXPECT_EQ(completed.Field, (tavrin::Utf16FieldState{Utf16("ソース"), 1, 3}));
  EXPECT_EQ(completed.CurrentEntry, 1);
}
