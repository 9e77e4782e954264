#pragma once
// A snippet's text read as a template: with escapes on, besides "\n", "\t", "\\" and
// "\|" (see DecodeEscapes), a text may hold
//   \{1} ... \{9}      a field the user fills before the text goes in;
//   \{N:default}       a field with the text up to the first "}" as its default,
//                      taken as written (no escapes inside);
//   \{date} \{time}    the current local date or time in the user's short format;
//   \{date:PICTURE}    ... in the picture given, up to the first "}", as the system's
//   \{time:PICTURE}    date and time formatting reads it (yyyy-MM-dd, HH:mm);
//   \{clipboard}       the clipboard's text.
// A number used twice is one field, filled once and inserted at each place; the first
// place that gives a default gives it. Anything else after "\{" (\{10}, \{0}, \{x},
// \{Date}, an unclosed \{1:abc, "\{" at the end) stays as written, as any unknown
// escape does. The text is walked by characters, so a Shift-JIS trail byte is never
// the "\" of an escape, nor the "}" that closes one (the 7D of マ).
//
// A text without "\{" parses into the very text and caret that DecodeEscapes gives.
//
// The result is always UTF-16. Fields are typed into a UTF-16 field and variables come
// from the system in UTF-16; many of their characters have no form in the code page,
// and a text that went in with "?" or a look-alike in their place would be wrong in
// the user's document. So a code-page list's template is converted to UTF-16 once
// (TemplateInUtf16) before it is filled, each of its pieces through the exact
// conversion of the code page, and the window sends the rendered text with the W
// form of the message. The pieces are cut between characters and an ANSI code page
// keeps no state from one character to the next, so converting them one by one gives
// what converting the whole text would. Portable.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ansi_text.h"
#include "files/snippet_escapes.h"

namespace tavrin {

enum class PieceKind { Text, Field, Date, Time, Clipboard, Caret };

template <class Char>
struct TemplatePiece {
  PieceKind Kind = PieceKind::Text;
  // Text: the literal text, its escapes decoded. Date and Time: the picture.
  std::basic_string<Char> Text = {};
  // Date and Time: whether a picture was given ("\{date:}" gives an empty one).
  bool HasPicture = false;
  // Field: the field's index in SnippetTemplate::Fields.
  std::size_t Field = 0;
};

template <class Char>
struct TemplateField {
  int Number = 0;  // 1-9, as written
  std::basic_string<Char> Default = {};
};

template <class Char>
struct SnippetTemplate {
  // In the order of the text. Adjacent literal text is one piece; only the first "\|"
  // gives a Caret piece.
  std::vector<TemplatePiece<Char>> Pieces;
  // The distinct fields, in the order of their first place in the text.
  std::vector<TemplateField<Char>> Fields;

  bool HasFields() const { return !Fields.empty(); }
  // Whether the text takes something from the system: a date, a time or the clipboard.
  bool HasVariables() const;
};

SnippetTemplate<char> ParseSnippetTemplate(std::string_view text, LeadByteTest isLead);
SnippetTemplate<char16_t> ParseSnippetTemplate(std::u16string_view text);

// A code-page list's template in UTF-16: its literal text, pictures and defaults each
// converted exactly.
SnippetTemplate<char16_t> TemplateInUtf16(const SnippetTemplate<char>& snippet, CodePageToUtf16 toUtf16);

// What a template takes from the system, in UTF-16. The program formats one moment,
// taken when it fills this, so that a date and a time in one text agree. Unset
// members give empty text.
struct TemplateSystem {
  // The date or time in the user's short format, or in the picture given.
  std::function<std::u16string(std::optional<std::u16string_view> picture)> formatDate;
  std::function<std::u16string(std::optional<std::u16string_view> picture)> formatTime;
  std::function<std::u16string()> clipboardText;
};

// What the system gives for each variable of the template, in the order of its
// pieces. The clipboard is read at most once.
std::vector<std::u16string> ReadVariables(const SnippetTemplate<char16_t>& snippet, const TemplateSystem& system);

inline constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

struct TextSpan {
  std::size_t Start = 0;
  std::size_t Length = 0;
  bool operator==(const TextSpan&) const = default;
};

struct RenderedSnippet {
  std::u16string Text;
  // Where the caret ends, in code units of Text, counted after the values before it;
  // kCaretAfterText for a text without "\|". Never inside a surrogate pair: a caret
  // that values or lone halves would put there goes before the pair.
  std::size_t Caret = kCaretAfterText;
  // Each place of the marked field's value in Text (empty values give empty spans).
  std::vector<TextSpan> Marked;
};

// The text with each field's value (values[i] for Fields[i]; a field beyond `values`
// gives its default) and the variables as ReadVariables gave them; markedField: the
// field whose places are wanted in Marked, or kNoField.
RenderedSnippet RenderTemplate(const SnippetTemplate<char16_t>& snippet, const std::vector<std::u16string>& values,
                               const std::vector<std::u16string>& variables, std::size_t markedField = kNoField);

}  // namespace tavrin
