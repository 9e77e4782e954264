#include "ui/common/preview_text.h"

#include <algorithm>
#include <variant>

#include "common/unicode_text.h"

namespace tavrin {
namespace {

constexpr std::size_t kWideColumns = 2;
constexpr std::u16string_view kTab = u"\u2192";         // →
constexpr std::u16string_view kUnshowable = u"\u3013";  // 〓
constexpr std::u16string_view kEllipsis = u"\u2026";    // …

// "^@" to "^_" for the C0 controls, "^?" for DEL.
constexpr char16_t kCaretNotation[] = u"^@^A^B^C^D^E^F^G^H^I^J^K^L^M^N^O^P^Q^R^S^T^U^V^W^X^Y^Z^[^\\^]^^^_";

// One character of the text as the tip lays it out.
struct Glyph {
  std::size_t Length = 1;  // code units
  std::size_t Columns = 1;
  std::u16string_view StandIn;  // drawn instead of the character; empty: the character itself
  bool Blank = false;           // a line may break at it, and the break takes its place
  bool Break = false;           // CR LF: the line ends here, and the pair goes with it
};

constexpr Glyph kLineBreak{2, 0, {}, false, true};

template <class Char>
bool IsLineBreakAt(std::basic_string_view<Char> text, std::size_t pos) {
  return text[pos] == Char('\r') && pos + 1 < text.size() && text[pos + 1] == Char('\n');
}

// The stand-in of a C0 control or DEL; empty for any other code.
std::u16string_view ControlStandIn(char32_t code) {
  if (code == u'\t') return kTab;
  if (code < 0x20) return std::u16string_view(kCaretNotation + 2 * code, 2);
  if (code == 0x7F) return u"^?";
  return {};
}

Glyph StandInGlyph(std::size_t length, std::u16string_view standIn) { return {length, kWideColumns, standIn, false}; }

class CodePageText {
 public:
  CodePageText(std::string_view text, LeadByteTest isLead, CodePageToUtf16 toUtf16)
      : text_(text), isLead_(isLead), toUtf16_(toUtf16) {}

  std::size_t Size() const { return text_.size(); }

  Glyph At(std::size_t pos) const {
    if (IsLineBreakAt(text_, pos)) return kLineBreak;
    const std::size_t length = CharLengthAt(text_, pos, isLead_);
    const auto byte = static_cast<unsigned char>(text_[pos]);
    if (length == 1) {
      const std::u16string_view standIn = ControlStandIn(byte);
      if (!standIn.empty()) return StandInGlyph(length, standIn);
    }
    return {length, length, {}, byte == ' '};
  }

  void AppendRun(std::u16string& line, std::size_t begin, std::size_t end) const {
    if (begin < end) line += toUtf16_(text_.substr(begin, end - begin));
  }

 private:
  std::string_view text_;
  LeadByteTest isLead_;
  CodePageToUtf16 toUtf16_;
};

std::size_t Utf16Columns(char32_t code) {
  const bool halfWidthForm = (code >= 0xFF61 && code <= 0xFFDC) || (code >= 0xFFE8 && code <= 0xFFEE);
  return code >= 0x1100 && !halfWidthForm ? kWideColumns : 1;
}

class Utf16Text {
 public:
  explicit Utf16Text(std::u16string_view text) : text_(text) {}

  std::size_t Size() const { return text_.size(); }

  Glyph At(std::size_t pos) const {
    if (IsLineBreakAt(text_, pos)) return kLineBreak;
    const char16_t unit = text_[pos];
    if (IsHighSurrogate(unit) && pos + 1 < text_.size() && IsLowSurrogate(text_[pos + 1])) {
      return {2, kWideColumns, {}, false};
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit) || (unit >= 0x80 && unit <= 0x9F)) {
      return StandInGlyph(1, kUnshowable);
    }
    const std::u16string_view standIn = ControlStandIn(unit);
    if (!standIn.empty()) return StandInGlyph(1, standIn);
    return {1, Utf16Columns(unit), {}, unit == u' ' || unit == u'\u3000'};
  }

  void AppendRun(std::u16string& line, std::size_t begin, std::size_t end) const {
    line.append(text_.substr(begin, end - begin));
  }

 private:
  std::u16string_view text_;
};

struct LineBreak {
  std::size_t End;   // where the line's characters end
  std::size_t Next;  // where the next line begins: after a blank that the break replaced
};

// The longest line from begin that fits the columns: when the next character does
// not fit, the line breaks at that character if it is a blank, else at the last blank
// after the line's first character, else before that character. A line holds at
// least one character, however wide.
template <class Text>
LineBreak FitLine(const Text& text, std::size_t begin, std::size_t columns) {
  std::size_t used = 0;
  std::size_t lastBlank = begin;  // begin: none yet
  for (std::size_t pos = begin; pos < text.Size();) {
    const Glyph glyph = text.At(pos);
    if (glyph.Break) return {pos, pos + glyph.Length};
    if (used + glyph.Columns > columns && pos > begin) {
      if (glyph.Blank) return {pos, pos + glyph.Length};
      if (lastBlank > begin) return {lastBlank, lastBlank + text.At(lastBlank).Length};
      return {pos, pos};
    }
    if (glyph.Blank && pos > begin) lastBlank = pos;
    used += glyph.Columns;
    pos += glyph.Length;
  }
  return {text.Size(), text.Size()};
}

// Where a line from begin must end so that "…" still fits behind it.
template <class Text>
std::size_t CutForEllipsis(const Text& text, std::size_t begin, std::size_t end, std::size_t columns) {
  std::size_t used = kWideColumns;
  std::size_t pos = begin;
  while (pos < end) {
    const Glyph glyph = text.At(pos);
    if (used + glyph.Columns > columns) break;
    used += glyph.Columns;
    pos += glyph.Length;
  }
  return pos;
}

// Runs of ordinary characters go through the text's own conversion in one piece.
template <class Text>
std::u16string Render(const Text& text, std::size_t begin, std::size_t end) {
  std::u16string line;
  std::size_t run = begin;
  for (std::size_t pos = begin; pos < end;) {
    const Glyph glyph = text.At(pos);
    if (!glyph.StandIn.empty()) {
      text.AppendRun(line, run, pos);
      line += glyph.StandIn;
      run = pos + glyph.Length;
    }
    pos += glyph.Length;
  }
  text.AppendRun(line, run, end);
  return line;
}

// Calls emit(begin, end, cut) for each line drawn: the units [begin, end) of the text,
// and whether "…" follows them.
template <class Text, class Emit>
void ForEachLine(const Text& text, PreviewLimits limits, Emit emit) {
  std::size_t begin = 0;
  for (std::size_t count = 1; begin < text.Size() && count <= limits.Lines; ++count) {
    const LineBreak line = FitLine(text, begin, limits.Columns);
    if (count == limits.Lines && line.Next < text.Size()) {
      emit(begin, CutForEllipsis(text, begin, line.End, limits.Columns), true);
      return;
    }
    emit(begin, line.End, false);
    begin = line.Next;
  }
}

template <class Text>
PreviewLines Wrap(const Text& text, PreviewLimits limits) {
  PreviewLines lines;
  ForEachLine(text, limits, [&](std::size_t begin, std::size_t end, bool cut) {
    lines.push_back(Render(text, begin, end));
    if (cut) lines.back() += kEllipsis;
  });
  return lines;
}

// Where the unit `pos` of the text falls in the drawn line of the units [begin, end):
// after every character that starts before it.
std::size_t DrawnOffset(const Utf16Text& text, std::size_t begin, std::size_t end, std::size_t pos) {
  std::size_t drawn = 0;
  for (std::size_t at = begin; at < end && at < pos;) {
    const Glyph glyph = text.At(at);
    drawn += glyph.StandIn.empty() ? glyph.Length : glyph.StandIn.size();
    at += glyph.Length;
  }
  return drawn;
}

}  // namespace

PreviewLines WrapPreview(std::string_view text, LeadByteTest isLead, CodePageToUtf16 toUtf16, PreviewLimits limits) {
  return Wrap(CodePageText(text, isLead, toUtf16), limits);
}

PreviewLines WrapPreview(std::u16string_view text, PreviewLimits limits) { return Wrap(Utf16Text(text), limits); }

MarkedPreview WrapPreview(std::u16string_view text, const std::vector<TextSpan>& marked, PreviewLimits limits) {
  const Utf16Text utf16(text);
  MarkedPreview preview;
  std::vector<bool> emptyShown(marked.size(), false);
  ForEachLine(utf16, limits, [&](std::size_t begin, std::size_t end, bool cut) {
    const std::size_t line = preview.Lines.size();
    preview.Lines.push_back(Render(utf16, begin, end));
    if (cut) preview.Lines.back() += kEllipsis;
    for (std::size_t index = 0; index < marked.size(); ++index) {
      const TextSpan& span = marked[index];
      const std::size_t from = std::max(span.Start, begin);
      const std::size_t to = std::min(span.Start + span.Length, end);
      if (span.Length == 0 ? emptyShown[index] || span.Start < begin || span.Start > end : from >= to) continue;
      emptyShown[index] = true;
      const std::size_t start = DrawnOffset(utf16, begin, end, from);
      preview.Marks.push_back({line, start, DrawnOffset(utf16, begin, end, to) - start});
    }
  });
  return preview;
}

namespace {

PreviewLines Wrapped(const ListKind<char>& kind, const SnippetText& text, PreviewLimits limits) {
  return WrapPreview(std::get<std::string>(text.Value), kind.System().isLead, kind.System().conversion.toUtf16, limits);
}

PreviewLines Wrapped(const ListKind<char16_t>&, const SnippetText& text, PreviewLimits limits) {
  return WrapPreview(std::get<std::u16string>(text.Value), limits);
}

}  // namespace

// A shown character takes at least one code unit and one column, but for a line break
// (two units, ending a display line) and a caret marker (two units, shown as nothing):
// four units a column show everything that fits and tell whether more follows. A text
// cut before it filled the tip (one of nothing but caret markers) still says so.
PreviewLines PreviewOf(const SnippetList& list, int line, PreviewLimits limits) {
  if (line < 0) return {};
  bool cut = false;
  const SnippetText text = list.TextStartToInsert(line, 4 * limits.Columns * (limits.Lines + 1), cut);
  PreviewLines lines = list.Visit([&](const auto& kind) { return Wrapped(kind, text, limits); });
  if (cut && (lines.empty() || !lines.back().ends_with(kEllipsis))) {
    if (lines.empty()) lines.emplace_back();
    lines.back() += kEllipsis;
  }
  return lines;
}

}  // namespace tavrin
