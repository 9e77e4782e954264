/*
 * Gives the snippet list its behaviour: each line is split at its first "=" into a name and a
 * text, found by characters of the list's encoding, and the name lengths are measured once when a
 * ListKind is built. A lookup folds the wanted name once, then scans the lines comparing folded
 * starts, with the fold made at the first lookup. SnippetList hands each request to whichever kind
 * its variant holds, converting the field's UTF-16 text to the code page for a code-page list. It
 * decodes escapes or parses a template for the one line asked for, and only when escapes are on.
 * ReadSnippetList picks the kind from the encoding that DecodeListText finds.
 */
#include "files/snippet_list.h"

#include <cstdint>
#include <optional>

#include "common/text_walk.h"

namespace tavrin {
namespace {

// A line cut at its first "=", found by characters so that the second byte of a
// double-byte character is never taken for one.
template <class Char>
struct NameSplit {
  bool hasEquals = false;
  std::basic_string_view<Char> name;
  std::basic_string_view<Char> text;
};

// Where the line's first "=" is. Only a byte of 0x80 and above can begin a
// double-byte character, so a line that has none before its first "=" byte needs no
// walk by characters.
std::size_t FirstEquals(std::string_view line, const CodePageWalk& walk) {
  // The plain byte search is tried first; its answer stands unless a high byte comes before it.
  const std::size_t pos = line.find('=');
  if (pos == std::string_view::npos) return pos;
  for (std::size_t i = 0; i < pos; ++i) {
    // A possible lead byte before the "=" byte could pair with the byte after it, so the answer
    // comes from FindFirstChar walking whole characters; for "ab=c" no byte is 0x80 or above and 2
    // is returned at once.
    if (static_cast<unsigned char>(line[i]) >= 0x80) return FindFirstChar(line, '=', walk.isLead);
  }
  return pos;
}

// No unit of a surrogate pair is ever "=".
std::size_t FirstEquals(std::u16string_view line, const Utf16Walk&) { return line.find(u'='); }

template <class Char, class Walk>
NameSplit<Char> SplitAtFirstEquals(std::basic_string_view<Char> line, const Walk& walk) {
  const std::size_t pos = FirstEquals(line, walk);
  // A line without "=" gives the default split, with both name and text empty.
  if (pos == std::basic_string_view<Char>::npos) return {};
  // For "sig=Best" the name is "sig" and the text "Best"; for "a==b" the name is "a" and the text
  // "=b", since only the first "=" cuts.
  return {true, line.substr(0, pos), line.substr(pos + 1)};
}

// How long each line's name is. A list's text is never over 2 GB (the list file's
// limit), so a length fits in 32 bits.
template <class Char, class Walk>
std::vector<std::uint32_t> NameLengthsOf(const BasicSnippetList<Char>& list, const Walk& walk) {
  std::vector<std::uint32_t> lengths;
  lengths.reserve(list.Lines.size());
  for (const std::basic_string_view<Char> line : list.Lines) {
    // Every line pushes one length, 0 for a line without "=", so lengths stays parallel to Lines.
    lengths.push_back(static_cast<std::uint32_t>(SplitAtFirstEquals(line, walk).name.size()));
  }
  return lengths;
}

template <class Char, class Walk>
std::vector<std::basic_string_view<Char>> NamesOf(const BasicSnippetList<Char>& list, const Walk& walk) {
  const std::vector<std::uint32_t> lengths = NameLengthsOf(list, walk);
  // The column pairs each line with its length; its entries are views into the list's text and
  // live only as long as that text.
  const NameColumn<Char> column(list.Lines, lengths);
  std::vector<std::basic_string_view<Char>> names;
  names.reserve(column.size());
  for (std::size_t line = 0; line < column.size(); ++line) names.push_back(column[line]);
  return names;
}

template <class Char>
auto WalkFor(const ListSystem& system) {
  if constexpr (std::is_same_v<Char, char>) {
    // A code-page walk needs the system's lead-byte test; the UTF-16 walk needs nothing.
    return CodePageWalk{system.isLead};
  } else {
    return Utf16Walk{};
  }
}

// No name holds an "=", so neither does a text that names a line.
bool HoldsEquals(std::string_view text, const CaseFold& fold) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '=') return true;
    // A lead byte skips its trail byte, so a trail byte is never compared with "="; a lead byte as
    // the last byte counts alone.
    pos += fold.IsLead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
  }
  return false;
}

bool HoldsEquals(std::u16string_view text, const Utf16CaseFold&) { return text.find(u'=') != text.npos; }

// The last whole character of a text, found walking from its start.
std::string_view LastChar(std::string_view text, const CaseFold& fold) {
  std::size_t pos = 0;
  std::size_t length = 0;
  // Whether a byte is a lead or a trail depends on what precedes it, so the walk must start at 0;
  // for an empty text length stays 0 and an empty view is returned.
  for (; pos < text.size(); pos += length) {
    // For "ab" followed by one double-byte character the steps are 1, 1, 2, so the last length is
    // 2.
    length = fold.IsLead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
  }
  return text.substr(text.size() - length);
}

std::u16string_view LastChar(std::u16string_view text, const Utf16CaseFold&) {
  std::size_t pos = 0;
  std::size_t length = 0;
  for (; pos < text.size(); pos += length) length = Utf16CharLengthAt(text, pos);
  return text.substr(text.size() - length);
}

std::shared_ptr<const CaseFold> FoldFrom(const ListSystem& system, char) {
  // With no codePageFold supplier, a fold built from the lead-byte test alone is used.
  return system.codePageFold ? system.codePageFold() : std::make_shared<const CaseFold>(system.isLead);
}

std::shared_ptr<const Utf16CaseFold> FoldFrom(const ListSystem& system, char16_t) {
  return system.unicodeFold ? system.unicodeFold() : std::make_shared<const Utf16CaseFold>();
}

}  // namespace

template <class Char>
int FirstLineNamed(const std::vector<std::basic_string_view<Char>>& lines, std::basic_string_view<Char> name,
                   const FoldOf<Char>& fold, std::size_t within) {
  const std::basic_string<Char> folded = fold.Folded(name);
  const std::basic_string_view<Char> foldedName(folded);
  // A name holding "=" can never match, because a line's name ends at its first "=".
  if (HoldsEquals(foldedName, fold)) return -1;
  const std::size_t size = foldedName.size();
  // within is clamped to the line count; the default kEveryLine searches every line.
  const std::size_t end = std::min(within, lines.size());
  const std::basic_string_view<Char> last = LastChar(foldedName, fold);
  const std::size_t lastAt = size - last.size();
  // A line whose name folds to foldedName has its first "=" right where the name ends:
  // its first characters fold to characters of the same lengths, none of them "=".
  // Names that share a long start (numbered ones) mostly differ in their last
  // character, which is looked at before the rest.
  for (std::size_t index = 0; index < end; ++index) {
    const std::basic_string_view<Char> line = lines[index];
    // Cheapest checks first: the line must be longer than the name, hold "=" at offset size, and
    // have a matching last character before the whole start is compared. For name "sig" (size 3),
    // "sig2=x" fails at the "2" in one look, while "Sig=x" passes all four.
    if (line.size() > size && line[size] == Char('=') && fold.CharFoldsTo(line.substr(lastAt, last.size()), last) &&
        fold.StartsWithFolded(line, foldedName)) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// Explicit instantiations let the header's template declaration link for both code-unit types.
template int FirstLineNamed<char>(const std::vector<std::string_view>&, std::string_view, const CaseFold&, std::size_t);
template int FirstLineNamed<char16_t>(const std::vector<std::u16string_view>&, std::u16string_view,
                                      const Utf16CaseFold&, std::size_t);

template <class Char>
ListKind<Char>::ListKind(BasicSnippetList<Char> lines, std::shared_ptr<const ListSystem> system)
    : lines_(std::move(lines)), system_(std::move(system)) {
  // Names are measured once here; Names() later only pairs lines with these lengths.
  nameLengths_ = NameLengthsOf(lines_, WalkFor<Char>(*system_));
}

template <class Char>
void ListKind<Char>::KeepNames(std::size_t count) {
  // Only shrinks: a larger count leaves every name, and the lines themselves stay, so LineNamed
  // still searches them all.
  if (count < nameLengths_.size()) nameLengths_.resize(count);
}

template <class Char>
const FoldOf<Char>& ListKind<Char>::CaseFold() const {
  // The fold is made on first use through the mutable member and kept for later calls.
  if (!fold_) fold_ = FoldFrom(*system_, Char());
  return *fold_;
}

template <class Char>
int ListKind<Char>::LineNamed(View name, std::size_t within) const {
  if (lines_.Lines.empty()) return -1;  // no fold is made for an empty list
  return FirstLineNamed(lines_.Lines, name, CaseFold(), within);
}

template <class Char>
auto ListKind<Char>::TextAt(std::size_t line) const -> View {
  // at() throws std::out_of_range for a line past the end.
  return SplitAtFirstEquals(lines_.Lines.at(line), WalkFor<Char>(*system_)).text;
}

template class ListKind<char>;
template class ListKind<char16_t>;

namespace {

SnippetText DecodedText(std::string_view text, const ListKind<char>& kind) {
  // Code-page text is decoded with the system's lead-byte test so a trail byte is never read as a
  // backslash.
  DecodedSnippet<char> decoded = DecodeEscapes(text, kind.System().isLead);
  return {std::move(decoded.Text), decoded.Caret};
}

SnippetText DecodedText(std::u16string_view text, const ListKind<char16_t>&) {
  DecodedSnippet<char16_t> decoded = DecodeEscapes(text);
  return {std::move(decoded.Text), decoded.Caret};
}

SnippetTemplate<char16_t> TemplateOf(std::string_view text, const ListKind<char>& kind) {
  // A code-page line is parsed in its own bytes, then every piece and default is converted to
  // UTF-16 with the system's conversion.
  return TemplateInUtf16(ParseSnippetTemplate(text, kind.System().isLead), kind.System().conversion.toUtf16);
}

SnippetTemplate<char16_t> TemplateOf(std::u16string_view text, const ListKind<char16_t>&) {
  return ParseSnippetTemplate(text);
}

template <class Char>
SnippetText DecodedTextAt(const ListKind<Char>& kind, std::size_t line) {
  return DecodedText(kind.TextAt(line), kind);
}

const std::shared_ptr<const ListSystem>& NoSystem() {
  // One shared default system serves every default-constructed list.
  static const auto system = std::make_shared<const ListSystem>();
  return system;
}

}  // namespace

// The default list is an empty code-page kind with no lines.
SnippetList::SnippetList() : kind_(ListKind<char>({}, NoSystem())) {}

SnippetList::SnippetList(ListKind<char> codePage) : kind_(std::move(codePage)) {}

// Only a Unicode list records its encoding; a code-page list keeps the member's default,
// ListEncoding::CodePage.
SnippetList::SnippetList(ListKind<char16_t> unicode, ListEncoding encoding)
    : kind_(std::move(unicode)), encoding_(encoding) {}

std::size_t SnippetList::Count() const {
  // Counts names, not lines, so after KeepEntries it can be smaller than the line count.
  return Visit([](const auto& kind) { return kind.Names().size(); });
}

int SnippetList::LineNamed(std::u16string_view fieldText, std::size_t within) const {
  if (const auto* unicode = std::get_if<ListKind<char16_t>>(&kind_)) return unicode->LineNamed(fieldText, within);
  const auto& codePage = std::get<ListKind<char>>(kind_);
  // The conversion is exact: a character the code page cannot hold yields nothing, and the lookup
  // then gives -1.
  const std::optional<std::string> bytes = codePage.System().conversion.toCodePage(fieldText);
  return bytes ? codePage.LineNamed(*bytes, within) : -1;
}

SnippetText SnippetList::TextAt(int line) const {
  return Visit([line](const auto& kind) -> SnippetText {
    using Text = std::basic_string<typename std::decay_t<decltype(kind)>::View::value_type>;
    // -1 (or any negative line) yields an empty text of the kind's own code-unit type.
    if (line < 0) return {Text()};
    return {Text(kind.TextAt(static_cast<std::size_t>(line)))};
  });
}

SnippetText SnippetList::TextToInsert(int line) const {
  // With escapes off, or for no line, the text goes as written.
  if (!escapes_ || line < 0) return TextAt(line);
  return Visit([line](const auto& kind) { return DecodedTextAt(kind, static_cast<std::size_t>(line)); });
}

std::optional<SnippetTemplate<char16_t>> SnippetList::TemplateAt(int line) const {
  if (!escapes_ || line < 0) return std::nullopt;
  SnippetTemplate<char16_t> snippet =
      Visit([line](const auto& kind) { return TemplateOf(kind.TextAt(static_cast<std::size_t>(line)), kind); });
  // A line holding only literal text, escapes or a caret gives no template, so the caller falls
  // back to TextToInsert.
  if (!snippet.HasFields() && !snippet.HasVariables()) return std::nullopt;
  return snippet;
}

SnippetText SnippetList::TextStartToInsert(int line, std::size_t units, bool& cut) const {
  cut = false;
  if (line < 0) return TextAt(line);
  return Visit([&](const auto& kind) -> SnippetText {
    auto text = kind.TextAt(static_cast<std::size_t>(line));
    if (text.size() > units) {
      const auto walk = WalkFor<typename std::decay_t<decltype(text)>::value_type>(kind.System());
      std::size_t end = 0;
      while (end < text.size() && end + walk.LengthAt(text, end) <= units) end += walk.LengthAt(text, end);
      text = text.substr(0, end);
      cut = true;
    }
    // Decoding follows the cut, so an escape split by it (a backslash as the last unit kept) stays
    // as written.
    return escapes_ ? DecodedText(text, kind) : SnippetText{std::basic_string(text)};
  });
}

std::u16string SnippetList::NameAt(std::size_t entry) const {
  // at() throws for an entry past the names kept; a code-page name is converted to UTF-16 here.
  if (const auto* unicode = std::get_if<ListKind<char16_t>>(&kind_)) return std::u16string(unicode->Names().at(entry));
  const auto& codePage = std::get<ListKind<char>>(kind_);
  return codePage.System().conversion.toUtf16(codePage.Names().at(entry));
}

SnippetText LookUpSnippet(const SnippetList& list, std::u16string_view name) {
  // A name matching no line gives -1, and so an empty text.
  return list.TextToInsert(list.LineNamed(name));
}

void SnippetList::KeepEntries(std::size_t count) {
  std::visit([count](auto& kind) { kind.KeepNames(count); }, kind_);
}

SnippetList ReadSnippetList(std::shared_ptr<const char[]> bytes, std::size_t size,
                            std::shared_ptr<const ListSystem> system) {
  // DecodeListText decides the encoding; for a code-page list its result is used only for that
  // decision.
  ListText text = DecodeListText(std::string_view(bytes.get(), size));
  if (text.Encoding == ListEncoding::CodePage) {
    // The code-page lines view the file's bytes directly, so the buffer moves into the list.
    return SnippetList(ListKind<char>(CutLines(std::move(bytes), size), std::move(system)));
  }
  bytes.reset();  // the file's bytes go before the lines and names are made: a lower peak
  UnicodeSnippetList lines = CutLines(std::move(text.Units), text.Size);
  return SnippetList(ListKind<char16_t>(std::move(lines), std::move(system)), text.Encoding);
}

SnippetList ReadSnippetList(std::string_view bytes, std::shared_ptr<const ListSystem> system) {
  // The bytes are copied into a shared buffer the list can keep.
  return ReadSnippetList(SharedCopy(bytes), bytes.size(), std::move(system));
}

std::vector<std::string_view> SnippetNames(const CodePageSnippetList& list, LeadByteTest isLead) {
  return NamesOf(list, CodePageWalk{isLead});
}

std::vector<std::u16string_view> SnippetNames(const UnicodeSnippetList& list) { return NamesOf(list, Utf16Walk{}); }

}  // namespace tavrin
