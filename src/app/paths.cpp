/*
 * Derives the settings path, the list file path, the base name and the caption from the program
 * file's own path. Each public function only picks the walk: a code-page walk built on the
 * lead-byte test, or the UTF-16 walk. Every search for "\", ":" or "." goes through FindLastOf and
 * FindFirstOf with that walk, so it looks only at the first unit of each character.
 */
#include "app/paths.h"

#include "common/text_walk.h"

namespace tavrin {
namespace {

// Each rule is written once over the kind of text: the code page's bytes walked by
// characters, or UTF-16 walked with a surrogate pair as one character.
template <class Walk, class Char = typename Walk::Char>
std::basic_string<Char> DirectoryOf(std::basic_string_view<Char> programPath, const Walk& walk) {
  // The separator is kept: C:\dir\prog.exe gives C:\dir\, C:prog.exe gives C:, and a bare prog.exe
  // gives an empty directory.
  const std::size_t separator = FindLastOf(programPath, "\\:", walk);
  if (separator == std::string_view::npos) return {};
  return std::basic_string<Char>(programPath.substr(0, separator + 1));
}

template <class Walk, class Char = typename Walk::Char>
std::basic_string<Char> SettingsPathOf(std::basic_string_view<Char> programPath, const Walk& walk) {
  const std::size_t last = FindLastOf(programPath, ".\\:", walk);
  // An extension exists only when the last of the three found is a dot: C:\a.b\prog ends in a
  // backslash and gives C:\a.b\prog.ini, while C:\dir\prog.exe gives C:\dir\prog.ini.
  const bool hasExtension = last != std::string_view::npos && programPath[last] == Char('.');
  return std::basic_string<Char>(hasExtension ? programPath.substr(0, last) : programPath) + AsciiText<Char>(".ini");
}

template <class Walk, class Char = typename Walk::Char>
std::basic_string<Char> ListFilePathOf(std::basic_string_view<Char> programPath, std::basic_string_view<Char> listName,
                                       const Walk& walk) {
  // With no separator in the program path the directory is empty, so the list file becomes a bare
  // relative name plus ".dat".
  return DirectoryOf(programPath, walk) + std::basic_string<Char>(listName) + AsciiText<Char>(".dat");
}

template <class Walk, class Char = typename Walk::Char>
std::basic_string<Char> BaseNameOf(std::basic_string_view<Char> programPath, const Walk& walk) {
  const std::basic_string_view<Char> name = programPath.substr(DirectoryOf(programPath, walk).size());
  // The cut is at the first dot, so prog.test.exe gives prog; with no dot, npos keeps the whole
  // name.
  return std::basic_string<Char>(name.substr(0, FindFirstOf(name, ".", walk)));
}

template <class Char>
std::basic_string<Char> CaptionOf(std::basic_string_view<Char> listName) {
  const std::basic_string<Char> defaultName = AsciiText<Char>(kDefaultListName);
  // The comparison is exact, so "TAVRIN" gets the caption "Tavrin - *TAVRIN".
  if (listName == defaultName) return AsciiText<Char>("Tavrin");
  return AsciiText<Char>("Tavrin - *") + std::basic_string<Char>(listName);
}

}  // namespace

std::string ProgramDirectory(std::string_view programPath, LeadByteTest isLead) {
  return DirectoryOf(programPath, CodePageWalk{isLead});
}

std::string SettingsPathFor(std::string_view programPath, LeadByteTest isLead) {
  return SettingsPathOf(programPath, CodePageWalk{isLead});
}

std::string ListFilePathFor(std::string_view programPath, std::string_view listName, LeadByteTest isLead) {
  return ListFilePathOf(programPath, listName, CodePageWalk{isLead});
}

std::string ProgramBaseName(std::string_view programPath, LeadByteTest isLead) {
  return BaseNameOf(programPath, CodePageWalk{isLead});
}

std::string CaptionFor(std::string_view listName) { return CaptionOf(listName); }

std::u16string ProgramDirectory(std::u16string_view programPath) { return DirectoryOf(programPath, Utf16Walk{}); }

std::u16string SettingsPathFor(std::u16string_view programPath) { return SettingsPathOf(programPath, Utf16Walk{}); }

std::u16string ListFilePathFor(std::u16string_view programPath, std::u16string_view listName) {
  return ListFilePathOf(programPath, listName, Utf16Walk{});
}

std::u16string ProgramBaseName(std::u16string_view programPath) { return BaseNameOf(programPath, Utf16Walk{}); }

std::u16string CaptionFor(std::u16string_view listName) { return CaptionOf(listName); }

}  // namespace tavrin
