#pragma once
// The one argument the program takes: the list name, the first token after the
// program's own name. Portable.
#include <optional>
#include <string>
#include <string_view>

#include "common/ansi_text.h"

namespace tavrin {

// Tokens are separated by characters with codes 1 to 32 outside double quotes; a pair of
// double quotes where a token would begin is skipped; quotes are never part of a token.
// No value when the line holds no argument.
std::optional<std::string> FirstArgument(std::string_view commandLine, LeadByteTest isLead);

// The same over UTF-16 (the program's own command line); a surrogate pair is never split.
std::optional<std::u16string> FirstArgument(std::u16string_view commandLine);

}  // namespace tavrin
