#include "app/paths.h"

namespace tavrin {

std::string ProgramDirectory(std::string_view programPath, LeadByteTest isLead) {
  const std::size_t separator = FindLastCharOf(programPath, "\\:", isLead);
  if (separator == std::string_view::npos) return {};
  return std::string(programPath.substr(0, separator + 1));
}

std::string SettingsPathFor(std::string_view programPath, LeadByteTest isLead) {
  const std::size_t last = FindLastCharOf(programPath, ".\\:", isLead);
  const bool hasExtension = last != std::string_view::npos && programPath[last] == '.';
  return std::string(hasExtension ? programPath.substr(0, last) : programPath) + ".ini";
}

std::string ListFilePathFor(std::string_view programPath, std::string_view listName, LeadByteTest isLead) {
  return ProgramDirectory(programPath, isLead) + std::string(listName) + ".dat";
}

std::string ProgramBaseName(std::string_view programPath, LeadByteTest isLead) {
  std::string_view name = programPath.substr(ProgramDirectory(programPath, isLead).size());
  return std::string(name.substr(0, FindFirstChar(name, '.', isLead)));
}

std::string CaptionFor(std::string_view listName) {
  if (listName == kDefaultListName) return "Tavrin";
  return "Tavrin - *" + std::string(listName);
}

}  // namespace tavrin
