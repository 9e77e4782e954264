/*
 * Parses a snippet line into a template of pieces (literal text, a caret mark, numbered fields and
 * date, time and clipboard variables), walking by characters of its encoding so a trail byte is
 * never taken for a backslash. A code-page template is converted piece by piece to UTF-16.
 * ReadVariables then fetches a value for each variable piece in order, and RenderTemplate joins
 * literals, field values and those values into the text to insert, with the caret and the spans of
 * one marked field. RenderTemplate takes the variables in the same piece order that ReadVariables
 * produces them.
 */
#include "files/snippet_template.h"

#include <algorithm>
#include <utility>

#include "common/text_walk.h"
#include "common/unicode_text.h"
#include "files/escape_rules.h"

namespace tavrin {
namespace {

template <class Char>
bool IsAsciiWord(std::basic_string_view<Char> text, std::string_view word) {
  // The four-iterator form also requires equal lengths, and the match is exact in case: "dat" and
  // "Date" both fail against "date".
  return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                    [](Char c, char w) { return c == static_cast<Char>(w); });
}

// One pass over the text, by characters; literal text gathers until a piece of
// another kind ends it.
template <class Walk>
class TemplateParser {
 public:
  using Char = typename Walk::Char;
  using View = std::basic_string_view<Char>;

  TemplateParser(View text, const Walk& walk) : text_(text), walk_(walk) {}

  // Callable only on an rvalue parser, since the result is moved out.
  SnippetTemplate<Char> Parse() && {
    while (pos_ < text_.size()) {
      const std::size_t length = walk_.LengthAt(text_, pos_);
      // An escape is two single-unit characters; a unit below 0x80 never begins a
      // longer character, so the one after a backslash is whole.
      if (length == 1 && text_[pos_] == Char('\\') && pos_ + 1 < text_.size() && TakeEscape()) continue;
      literal_ += text_.substr(pos_, length);
      pos_ += length;
    }
    // Literal text still gathered at the end becomes the last piece.
    EndLiteral();
    return std::move(result_);
  }

 private:
  // Takes the escape at pos_ and returns true, or returns false when the backslash
  // there stays as written.
  bool TakeEscape() {
    const Char next = text_[pos_ + 1];
    // Caret and braces are tried before the plain replacements; an unknown escape keeps its
    // backslash.
    if (next == Char('|')) return TakeCaret();
    if (next == Char('{')) return TakeBraces();
    const std::basic_string_view<Char> replacement = EscapeReplacement(next);
    if (replacement.empty()) return false;
    literal_ += replacement;
    pos_ += 2;
    return true;
  }

  bool TakeCaret() {
    // After half a surrogate pair in the literal, "\|" stays as written, as in DecodeEscapes.
    if (EndsInHalfPair(literal_)) return false;
    // Only the first caret adds a piece; a later "\|" is consumed and dropped.
    if (!caretTaken_) Add({.Kind = PieceKind::Caret});
    caretTaken_ = true;
    pos_ += 2;
    return true;
  }

  bool TakeBraces() {
    const std::size_t open = pos_ + 2;
    const std::size_t close = FindFirstOf(text_.substr(open), "}", walk_);
    // Without a "}", or with an unknown inside, the backslash stays literal and "{...}" is read as
    // ordinary text.
    if (close == View::npos || !TakeInside(text_.substr(open, close))) return false;
    // For "\{1:Name}" the "}" is 6 units past open, so pos_ moves to open + 7, just past it.
    pos_ = open + close + 1;
    return true;
  }

  // What stands between "\{" and "}": a head, and after the first ":" a tail.
  bool TakeInside(View inside) {
    const std::size_t colon = FindFirstOf(inside, ":", walk_);
    const View head = inside.substr(0, colon);
    std::optional<View> tail;
    // A tail exists even when empty: "\{date:}" gives an empty picture with HasPicture set.
    if (colon != View::npos) tail.emplace(inside.substr(colon + 1));
    // Only a single digit 1 to 9 names a field; "\{10}" is refused.
    if (head.size() == 1 && head[0] >= Char('1') && head[0] <= Char('9')) {
      AddField(static_cast<int>(head[0] - Char('0')), tail);
    } else if (IsAsciiWord(head, "date")) {
      AddVariable(PieceKind::Date, tail);
    } else if (IsAsciiWord(head, "time")) {
      AddVariable(PieceKind::Time, tail);
    } else if (IsAsciiWord(inside, "clipboard")) {
      AddVariable(PieceKind::Clipboard, std::nullopt);
    } else {
      return false;
    }
    return true;
  }

  void AddField(int number, std::optional<View> defaultText) {
    auto& fields = result_.Fields;
    const auto found =
        std::find_if(fields.begin(), fields.end(), [number](const auto& field) { return field.Number == number; });
    // Computed before any push_back, so for a new number it equals the index the new field
    // receives.
    const auto index = static_cast<std::size_t>(found - fields.begin());
    if (found == fields.end()) {
      fields.push_back({.Number = number});
      hasDefault_.push_back(false);
    }
    // The first default given for a number wins: "\{1:a}\{1:b}\{1}" makes one field with default
    // "a" and three pieces with Field 0.
    if (defaultText && !hasDefault_[index]) {
      fields[index].Default = *defaultText;
      hasDefault_[index] = true;
    }
    Add({.Kind = PieceKind::Field, .Field = index});
  }

  void AddVariable(PieceKind kind, std::optional<View> picture) {
    Add({.Kind = kind, .Text = std::basic_string<Char>(picture.value_or(View())), .HasPicture = picture.has_value()});
  }

  void Add(TemplatePiece<Char> piece) {
    // Gathered literal text is closed first so pieces keep the order of the text.
    EndLiteral();
    result_.Pieces.push_back(std::move(piece));
  }

  void EndLiteral() {
    if (literal_.empty()) return;
    result_.Pieces.push_back({.Kind = PieceKind::Text, .Text = std::move(literal_)});
    // After the move the string's contents are unspecified; clear makes it empty for the next
    // literal.
    literal_.clear();
  }

  View text_;
  Walk walk_;
  std::size_t pos_ = 0;
  std::basic_string<Char> literal_;
  bool caretTaken_ = false;
  // Parallel to result_.Fields: whether that field's default was already set.
  std::vector<bool> hasDefault_;
  SnippetTemplate<Char> result_;
};

bool SplitsPair(std::u16string_view text, std::size_t offset) {
  // True when the offset falls between a high and a low surrogate.
  return offset > 0 && offset < text.size() && IsHighSurrogate(text[offset - 1]) && IsLowSurrogate(text[offset]);
}

std::u16string Call(const std::function<std::u16string(std::optional<std::u16string_view>)>& format,
                    const TemplatePiece<char16_t>& piece) {
  // A missing formatter gives an empty value.
  if (!format) return {};
  // The picture is passed only when the braces held a ":".
  return format(piece.HasPicture ? std::optional<std::u16string_view>(piece.Text) : std::nullopt);
}

}  // namespace

template <class Char>
bool SnippetTemplate<Char>::HasVariables() const {
  // Fields are not variables; only date, time and clipboard pieces count.
  return std::any_of(Pieces.begin(), Pieces.end(), [](const TemplatePiece<Char>& piece) {
    return piece.Kind == PieceKind::Date || piece.Kind == PieceKind::Time || piece.Kind == PieceKind::Clipboard;
  });
}

template struct SnippetTemplate<char>;
template struct SnippetTemplate<char16_t>;

SnippetTemplate<char> ParseSnippetTemplate(std::string_view text, LeadByteTest isLead) {
  return TemplateParser(text, CodePageWalk{isLead}).Parse();
}

SnippetTemplate<char16_t> ParseSnippetTemplate(std::u16string_view text) {
  return TemplateParser(text, Utf16Walk{}).Parse();
}

SnippetTemplate<char16_t> TemplateInUtf16(const SnippetTemplate<char>& snippet, CodePageToUtf16 toUtf16) {
  SnippetTemplate<char16_t> converted;
  for (const TemplatePiece<char>& piece : snippet.Pieces) {
    converted.Pieces.push_back(
        {.Kind = piece.Kind, .Text = toUtf16(piece.Text), .HasPicture = piece.HasPicture, .Field = piece.Field});
  }
  for (const TemplateField<char>& field : snippet.Fields) {
    converted.Fields.push_back({.Number = field.Number, .Default = toUtf16(field.Default)});
  }
  return converted;
}

std::vector<std::u16string> ReadVariables(const SnippetTemplate<char16_t>& snippet, const TemplateSystem& system) {
  std::vector<std::u16string> variables;
  // The clipboard is read at most once and the same text serves every clipboard piece.
  std::optional<std::u16string> clipboard;
  for (const TemplatePiece<char16_t>& piece : snippet.Pieces) {
    // One value per variable piece, in piece order.
    if (piece.Kind == PieceKind::Date) variables.push_back(Call(system.formatDate, piece));
    if (piece.Kind == PieceKind::Time) variables.push_back(Call(system.formatTime, piece));
    if (piece.Kind == PieceKind::Clipboard) {
      if (!clipboard) clipboard = system.clipboardText ? system.clipboardText() : std::u16string();
      variables.push_back(*clipboard);
    }
  }
  return variables;
}

RenderedSnippet RenderTemplate(const SnippetTemplate<char16_t>& snippet, const std::vector<std::u16string>& values,
                               const std::vector<std::u16string>& variables, std::size_t markedField) {
  RenderedSnippet rendered;
  // Advances once per variable piece, so it matches ReadVariables' order.
  std::size_t variable = 0;
  for (const TemplatePiece<char16_t>& piece : snippet.Pieces) {
    switch (piece.Kind) {
      case PieceKind::Text:
        rendered.Text += piece.Text;
        break;
      case PieceKind::Caret:
        // The caret lands where the text ends at that point.
        rendered.Caret = rendered.Text.size();
        break;
      case PieceKind::Field: {
        const std::u16string& value =
            piece.Field < values.size() ? values[piece.Field] : snippet.Fields[piece.Field].Default;
        // The marked field gets one span per occurrence, each as offset and length in UTF-16
        // units.
        if (piece.Field == markedField) rendered.Marked.push_back({rendered.Text.size(), value.size()});
        rendered.Text += value;
        break;
      }
      default:
        // With fewer values than variable pieces, the missing ones insert nothing but still
        // advance the count.
        if (variable < variables.size()) rendered.Text += variables[variable];
        ++variable;
    }
  }
  // A caret between the units of a pair moves back one unit to before the pair.
  if (SplitsPair(rendered.Text, rendered.Caret)) --rendered.Caret;
  return rendered;
}

}  // namespace tavrin
