// The list name taken from the command line. Input: the command line (up to a NUL).
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "fuzz_support.h"

namespace {

using tavrin::fuzz::Check;

// Every byte of the argument comes from the line, in order.
bool IsSubsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The system hands the command line over as a C string.
  std::string_view line = tavrin::fuzz::AsText(data, size);
  line = line.substr(0, line.find('\0'));
  const std::optional<std::string> argument = tavrin::FirstArgument(line, tavrin::IsShiftJisLeadByte);
  if (!argument) return 0;
  Check(!argument->empty(), "an argument never comes out empty");
  Check(IsSubsequence(*argument, line), "the argument's bytes come from the line in order");
  Check(tavrin::FindFirstChar(*argument, '"', tavrin::IsShiftJisLeadByte) == std::string::npos,
        "a list name holds no double quote, except as the second byte of a double-byte character");
  return 0;
}
