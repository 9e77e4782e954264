// Paths derived from the program file's path. Input: the program path, a NUL byte,
// the list name.
#include <string>
#include <string_view>

#include "app/paths.h"
#include "fuzz_support.h"

namespace {

using tavrin::fuzz::Check;

// Steps over whole characters from the start; landing past offset means offset falls inside a
// two-byte character, so the result is false.
bool IsCharBoundary(std::string_view text, std::size_t offset) {
  std::size_t pos = 0;
  while (pos < offset) pos += tavrin::CharLengthAt(text, pos, tavrin::IsShiftJisLeadByte);
  return pos == offset;
}

void CheckDirectory(std::string_view program, const std::string& directory) {
  Check(program.starts_with(directory), "the directory is the front of the program path");
  Check(IsCharBoundary(program, directory.size()), "the directory ends on a character boundary");
  // An empty directory means the path had no separator; "C:x.exe" gives "C:", which ends in the
  // colon.
  Check(directory.empty() || directory.back() == '\\' || directory.back() == ':', "the directory ends in a separator");
  const std::string_view name = program.substr(directory.size());
  Check(tavrin::FindLastCharOf(name, "\\:", tavrin::IsShiftJisLeadByte) == std::string_view::npos,
        "no separator is left in the file name");
}

void CheckSettingsPath(std::string_view program, const std::string& directory, const std::string& settings) {
  Check(settings.ends_with(".ini"), "the settings path ends in .ini");
  // The check above guarantees at least four characters, so the subtraction cannot wrap.
  const std::string_view stem = std::string_view(settings).substr(0, settings.size() - 4);
  Check(program.starts_with(stem), "the settings path keeps the program path up to its extension");
  Check(stem.size() >= directory.size(), "the settings file stays in the program directory");
  // For "C:\a\b.exe" with settings "C:\a\b.ini" the cut is ".exe"; for "C:\a\b" it is empty.
  const std::string_view cut = program.substr(stem.size());
  Check(cut.empty() || (cut.front() == '.' && IsCharBoundary(program, stem.size())),
        "only an extension is cut, at a character boundary");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = tavrin::fuzz::AsText(data, size);
  // With no NUL byte find gives npos, so split becomes the whole input and the list name is empty.
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::string_view program = input.substr(0, split);
  // The min keeps substr from starting past the end when there is no NUL byte.
  const std::string_view listName = input.substr(std::min(split + 1, input.size()));
  const auto isLead = tavrin::IsShiftJisLeadByte;

  const std::string directory = tavrin::ProgramDirectory(program, isLead);
  CheckDirectory(program, directory);
  CheckSettingsPath(program, directory, tavrin::SettingsPathFor(program, isLead));
  Check(tavrin::ListFilePathFor(program, listName, isLead) == directory + std::string(listName) + ".dat",
        "the list path is directory, name and .dat");
  const std::string base = tavrin::ProgramBaseName(program, isLead);
  Check(program.substr(directory.size()).starts_with(base), "the base name is the front of the file name");
  Check(tavrin::FindFirstChar(base, '.', isLead) == std::string_view::npos, "the base name holds no dot");
  return 0;
}
