#pragma once
// The completion of a code-page list for a field that holds UTF-16 text, as the
// window's field does. A character that the code page cannot hold exactly is never
// replaced by a look-alike stand-in: it never matches a name (no name of such a list
// can hold it), and the field's text around it is never rewritten from a conversion
// that lost it. Portable: the conversions are parameters (WideCharToMultiByte without
// best-fit stand-ins, and MultiByteToWideChar, in the program).
#include <optional>
#include <string>
#include <string_view>

#include "common/case_fold.h"
#include "ui/drop_down/completion.h"

namespace tavrin {

// As CompleteCharacter for a code-page list, with the field, the character and the
// list search in UTF-16 and the entries in the code page. Backspace removes whole
// characters of the UTF-16 text (a double-byte character of the code page is one
// UTF-16 unit). A prefix that the code page cannot hold is left to the field.
Utf16CompletionResult CompleteCharacter(const Utf16FieldState& field, std::u16string_view character,
                                        NameColumn<char> entries, const CaseFold& fold,
                                        const CodePageConversion& conversion,
                                        std::optional<Utf16ListSearchResult>* listSearch = nullptr);

// FindListEntry of a UTF-16 text over code-page entries: -1 when the code page cannot
// hold the text.
int FindListEntry(std::u16string_view text, NameColumn<char> entries, const CaseFold& fold,
                  const CodePageConversion& conversion);

}  // namespace tavrin
