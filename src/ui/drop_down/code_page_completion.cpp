/*
 * Completes a typed UTF-16 character against a list whose names are code-page bytes. The typed
 * prefix is converted to the code page, folded and searched. The rest of the matched name is then
 * converted back to UTF-16 and appended to the prefix. Selections and Backspace are counted over
 * the UTF-16 text with Utf16Walk, so they act on whole UTF-16 characters. A prefix the conversion
 * cannot hold finds no name and is left to the field.
 */
#include "ui/drop_down/code_page_completion.h"

#include "ui/drop_down/completion_steps.h"

namespace tavrin {

using namespace completion;

Utf16CompletionResult CompleteCharacter(const Utf16FieldState& field, std::u16string_view character,
                                        NameColumn<char> entries, const CaseFold& fold,
                                        const CodePageConversion& conversion,
                                        std::optional<Utf16ListSearchResult>* listSearch) {
  const Utf16Walk walk;
  const Selection sel = NormalisedSelection(field, walk);
  if (IsKey(character, '\b')) return Backspace(field, sel, walk);
  if (character.empty() || IsKey(character, '\t')) return {};

  std::u16string prefix = TypedPrefix(field, sel, character, walk);
  const std::optional<std::string> bytes = conversion.toCodePage(prefix);
  // Without a conversion, the empty PrefixMatches leaves both indices at -1, so the character goes
  // to the field and the list search reports none.
  const PrefixMatches found =
      bytes ? SearchPrefix(std::string_view(fold.Folded(*bytes)), entries, fold) : PrefixMatches{};
  if (found.Completed < 0) {
    if (listSearch) *listSearch = Utf16ListSearchResult{std::move(prefix), found.Listed};
    return {};
  }
  // The entry's first characters fold to the prefix's bytes, so they have their
  // length, and the rest begins on a whole character.
  const std::string_view entry = entries[static_cast<std::size_t>(found.Completed)];
  const std::size_t typed = CountChars(std::u16string_view(prefix), walk);
  std::u16string text = std::move(prefix);
  text.append(conversion.toUtf16(entry.substr(bytes->size())));
  const std::size_t chars = CountChars(std::u16string_view(text), walk);
  return Updated(std::move(text), typed, chars, found.Completed);
}

int FindListEntry(std::u16string_view text, NameColumn<char> entries, const CaseFold& fold,
                  const CodePageConversion& conversion) {
  const std::optional<std::string> bytes = conversion.toCodePage(text);
  return bytes ? FindListEntry(*bytes, entries, fold) : -1;
}

}  // namespace tavrin
