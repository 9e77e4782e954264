// Cutting a list file into lines and names, and looking names up. Input: the name to
// look up, a NUL byte, then the list file's bytes (NUL bytes and all).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "files/snippet_list.h"
#include "fuzz_support.h"

namespace {

using tavrin::fuzz::Check;

// The cutting rule written the other way round: CR LF and CR become LF, the text is
// split at LF, and a break at the very end starts no further line.
std::vector<std::string> ReferenceLines(std::string_view bytes) {
  std::string text(bytes.substr(0, bytes.find('\0')));
  std::string unified;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    unified += text[i] == '\r' ? '\n' : text[i];
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < unified.size()) {
    const std::size_t end = std::min(unified.find('\n', start), unified.size());
    lines.push_back(unified.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool EndsOnCharBoundary(std::string_view line, std::size_t length) {
  std::size_t pos = 0;
  while (pos < length) pos += tavrin::CharLengthAt(line, pos, tavrin::IsShiftJisLeadByte);
  return pos == length;
}

bool NoEqualsChar(std::string_view text) {
  return tavrin::FindFirstChar(text, '=', tavrin::IsShiftJisLeadByte) == std::string_view::npos;
}

void CheckLines(const tavrin::CodePageSnippetList& list, std::string_view bytes) {
  for (const std::string_view line : list.Lines) {
    Check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos, "no line holds CR, LF or NUL");
  }
  const std::vector<std::string> reference = ReferenceLines(bytes);
  Check(std::equal(list.Lines.begin(), list.Lines.end(), reference.begin(), reference.end()),
        "lines agree with the reference cutter");
}

void CheckNames(const tavrin::CodePageSnippetList& list, const std::vector<std::string_view>& names) {
  Check(names.size() == list.Lines.size(), "one name per line");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view line = list.Lines[i];
    Check(line.starts_with(names[i]), "a name is the front of its line");
    Check(NoEqualsChar(names[i]), "a name holds no \"=\" of its own");
    Check(names[i].empty() || line[names[i].size()] == '=', "a name stops at an \"=\"");
    Check(EndsOnCharBoundary(line, names[i].size()), "a name never ends inside a double-byte character");
  }
}

// The system's lower case as the reference below sees it: ASCII letters that stand as
// characters of their own, never the second byte of a double-byte character (0xFC 0x54
// is no "T").
std::string LowerCaseAsciiCharacters(std::string_view text) {
  std::string lower(text);
  for (std::size_t pos = 0; pos < lower.size();) {
    const std::size_t length = tavrin::CharLengthAt(lower, pos, tavrin::IsShiftJisLeadByte);
    if (length == 1) lower[pos] = tavrin::fuzz::AsciiLowerCase(lower.substr(pos, 1))[0];
    pos += length;
  }
  return lower;
}

const tavrin::CaseFold& Fold() {
  static const tavrin::CaseFold fold =
      tavrin::CaseFold::FromTextFold(tavrin::IsShiftJisLeadByte, LowerCaseAsciiCharacters);
  return fold;
}

// Names of the same characters but for the case of ASCII letters, a double-byte
// character only whole.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t pos = 0; pos < a.size();) {
    const std::size_t length = tavrin::CharLengthAt(a, pos, tavrin::IsShiftJisLeadByte);
    if (length != tavrin::CharLengthAt(b, pos, tavrin::IsShiftJisLeadByte)) return false;
    if (length == 2 ? a.substr(pos, 2) != b.substr(pos, 2)
                    : tavrin::fuzz::FoldAscii(a[pos]) != tavrin::fuzz::FoldAscii(b[pos])) {
      return false;
    }
    pos += length;
  }
  return true;
}

// The lookup finds the first line whose name (before its first "=") is the same name.
void CheckLookUp(const tavrin::CodePageSnippetList& list, std::string_view name) {
  const int found = tavrin::FirstLineNamed(list.Lines, name, Fold());
  int expected = -1;
  for (std::size_t index = 0; index < list.Lines.size() && expected < 0; ++index) {
    const std::string_view line = list.Lines[index];
    const std::size_t equals = tavrin::FindFirstChar(line, '=', tavrin::IsShiftJisLeadByte);
    if (equals != std::string_view::npos && SameName(line.substr(0, equals), name)) expected = static_cast<int>(index);
  }
  Check(found == expected, "the lookup finds the first line of the same name");
  if (found >= 0) {
    const std::string_view line = list.Lines[static_cast<std::size_t>(found)];
    Check(line.size() > name.size() && line[name.size()] == '=', "the line's first \"=\" follows the name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = tavrin::fuzz::AsText(data, size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::string_view name = input.substr(0, split);
  const std::string_view bytes = input.substr(std::min(split + 1, input.size()));

  const tavrin::CodePageSnippetList list = tavrin::CutIntoLines(bytes);
  CheckLines(list, bytes);
  CheckNames(list, SnippetNames(list, tavrin::IsShiftJisLeadByte));
  CheckLookUp(list, name);
  return 0;
}
