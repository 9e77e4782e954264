#pragma once
// The snippet list: the list file's text, held once, and its lines as views into it,
// in file order. A list in the code page keeps the file's bytes as they are; a list in
// Unicode keeps its text converted to UTF-16 in their place. The two are two kinds of
// one model, and each kind owns its names, the fold of its letters and with it the one
// rule for "same name": callers hand the field's UTF-16 text in and never ask which
// kind a list is. Portable: what comes from the system is a ListSystem.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/ansi_text.h"
#include "common/case_fold.h"
#include "common/utf16_case_fold.h"
#include "files/list_lines.h"
#include "files/list_text.h"
#include "files/name_column.h"
#include "files/snippet_escapes.h"
#include "files/snippet_template.h"

namespace tavrin {

template <class Char>
using FoldOf = std::conditional_t<std::is_same_v<Char, char>, CaseFold, Utf16CaseFold>;

// A list file read whole and not cut yet: its bytes (`Size` of them, then one spare
// byte) as the one read left them.
struct ListFileBytes {
  std::shared_ptr<const char[]> Bytes;
  std::size_t Size = 0;
  std::string_view View() const { return {Bytes.get(), Size}; }
};

// A snippet's text: bytes of the code page, or UTF-16, as its list holds it or as
// Enter inserts it.
struct SnippetText {
  std::variant<std::string, std::u16string> Value;
  // Where the caret ends, in code units of Value; kCaretAfterText: after the text.
  std::size_t Caret = kCaretAfterText;
  bool Empty() const {
    return std::visit([](const auto& text) { return text.empty(); }, Value);
  }
};

// What a list takes from the system: the code page's lead bytes, the folds of letter
// case (asked for at the first key that needs one, and free to hand out one made
// before), and the exact conversions between the code page and the field's UTF-16.
// Unset members: no lead bytes, folds that fold nothing, and a code page that holds
// ASCII only.
struct ListSystem {
  LeadByteTest isLead = NoLeadBytes;
  std::function<std::shared_ptr<const CaseFold>()> codePageFold;
  std::function<std::shared_ptr<const Utf16CaseFold>()> unicodeFold;
  CodePageConversion conversion;
};

inline constexpr std::size_t kEveryLine = std::numeric_limits<std::size_t>::max();

// One kind of list: the lines of one encoding, one name per line, and the fold that
// decides which names are the same.
template <class Char>
class ListKind {
 public:
  using View = std::basic_string_view<Char>;
  using Fold = FoldOf<Char>;

  ListKind(BasicSnippetList<Char> lines, std::shared_ptr<const ListSystem> system);

  const std::vector<View>& Lines() const { return lines_.Lines; }
  // The text before each line's first "=", or empty; as many as lines until KeepNames.
  NameColumn<Char> Names() const { return {lines_.Lines, nameLengths_}; }
  void KeepNames(std::size_t count);
  const ListSystem& System() const { return *system_; }
  // Made at the first call; copies of the list share it.
  const Fold& CaseFold() const;

  // The first of the first `within` lines whose name equals `name`, letter case
  // ignored through the fold; -1 for none.
  int LineNamed(View name, std::size_t within = kEveryLine) const;
  // The text after the line's first "=": empty also for a line without one.
  View TextAt(std::size_t line) const;

 private:
  BasicSnippetList<Char> lines_;
  std::vector<std::uint32_t> nameLengths_;
  std::shared_ptr<const ListSystem> system_;
  mutable std::shared_ptr<const Fold> fold_;
};

class SnippetList {
 public:
  // An empty list in the code page.
  SnippetList();
  explicit SnippetList(ListKind<char> codePage);
  SnippetList(ListKind<char16_t> unicode, ListEncoding encoding);

  ListEncoding Encoding() const { return encoding_; }
  // The entries of the drop-down: one for each line (see KeepEntries).
  std::size_t Count() const;

  // Calls visitor with the list's kind: a ListKind<char> or a ListKind<char16_t>.
  template <class Visitor>
  decltype(auto) Visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), kind_);
  }

  // Which line the field's text names: the first line whose name equals it, letter
  // case ignored, among the first `within`; -1 for none. A text with a character that
  // a code-page list cannot hold names no line of it.
  int LineNamed(std::u16string_view fieldText, std::size_t within = kEveryLine) const;
  // The line's text as the list holds it; empty for -1.
  SnippetText TextAt(int line) const;
  // With escapes on, a line's text means what its escapes say (see DecodeEscapes)
  // where it is inserted or shown; names and completion always see the line as written.
  void UseEscapes(bool on) { escapes_ = on; }
  // The line's text as Enter inserts it and the tip shows it: decoded when escapes
  // are on, as the list holds it otherwise; empty for -1. Decodes this one line only.
  SnippetText TextToInsert(int line) const;
  // With escapes on, the line's text as a template in UTF-16 when it holds a field,
  // a date, a time or the clipboard (see ParseSnippetTemplate); nothing otherwise, and
  // for -1. Parses this one line only.
  std::optional<SnippetTemplate<char16_t>> TemplateAt(int line) const;
  // The start of that text, made from at most `units` code units of the line's text
  // as the list holds it, cut between characters: what a display of the text's first
  // columns needs, whatever the line's length. `cut`: more of the text follows.
  SnippetText TextStartToInsert(int line, std::size_t units, bool& cut) const;
  // The entry's name in UTF-16, for the field.
  std::u16string NameAt(std::size_t entry) const;
  // The drop-down could take only the first `count` entries: the others are no
  // longer offered as names (the lines stay for the lookup).
  void KeepEntries(std::size_t count);

 private:
  std::variant<ListKind<char>, ListKind<char16_t>> kind_;
  ListEncoding encoding_ = ListEncoding::CodePage;
  bool escapes_ = false;
};

// A list file's bytes as a list: a code-page list keeps them and is cut as CutLines says; a
// Unicode list (see DecodeListText) is converted, cut by the same rules, and the
// bytes are let go.
SnippetList ReadSnippetList(std::shared_ptr<const char[]> bytes, std::size_t size,
                            std::shared_ptr<const ListSystem> system);
SnippetList ReadSnippetList(std::string_view bytes, std::shared_ptr<const ListSystem> system);  // over a copy

// One name per line, in file order: the text before the line's first "=", or empty.
// The names view the list's text.
std::vector<std::string_view> SnippetNames(const CodePageSnippetList& list, LeadByteTest isLead);
std::vector<std::u16string_view> SnippetNames(const UnicodeSnippetList& list);

// The first of the first `within` lines whose name equals `name` through fold; -1
// for none. Names are equal when they fold to the same characters; a character folds
// to one of the same length, so this is a loop over the lines with one look at the
// byte (or unit) where a name as long as `name` would end, and no call into the
// system.
template <class Char>
int FirstLineNamed(const std::vector<std::basic_string_view<Char>>& lines, std::basic_string_view<Char> name,
                   const FoldOf<Char>& fold, std::size_t within = kEveryLine);

// What Enter inserts for the field's text: the text after the first "=" of the first
// line whose name equals it, letter case ignored (with its escapes decoded where they
// are on); empty when no line's name does.
SnippetText LookUpSnippet(const SnippetList& list, std::u16string_view name);

}  // namespace tavrin
