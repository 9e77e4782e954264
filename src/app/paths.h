#pragma once
// The paths and names derived from the program file's own path. Portable. The program
// works in UTF-16, where a surrogate pair is one character; the code-page forms walk
// bytes by characters, so a double-byte character ending in 0x5C is no separator.
#include <string>
#include <string_view>

#include "common/ansi_text.h"

namespace tavrin {

inline constexpr std::string_view kDefaultListName = "tavrin";
inline constexpr std::u16string_view kDefaultListNameUtf16 = u"tavrin";

// Up to and including the last "\" or ":"; empty when there is none.
std::string ProgramDirectory(std::string_view programPath, LeadByteTest isLead);

// The extension (after a last "." that follows the last "\" or ":") replaced by ".ini".
std::string SettingsPathFor(std::string_view programPath, LeadByteTest isLead);

// The program directory, the list name unchanged, and ".dat".
std::string ListFilePathFor(std::string_view programPath, std::string_view listName, LeadByteTest isLead);

// The program file's name without its folder, cut before its first ".".
// (The application title is this with every character after the first in lower case.)
std::string ProgramBaseName(std::string_view programPath, LeadByteTest isLead);

// "Tavrin - *" and the list name, or "Tavrin" for the default list name (exact bytes).
std::string CaptionFor(std::string_view listName);

// The same rules over UTF-16.
std::u16string ProgramDirectory(std::u16string_view programPath);
std::u16string SettingsPathFor(std::u16string_view programPath);
std::u16string ListFilePathFor(std::u16string_view programPath, std::u16string_view listName);
std::u16string ProgramBaseName(std::u16string_view programPath);
std::u16string CaptionFor(std::u16string_view listName);

}  // namespace tavrin
