#include "app/command_line.h"

namespace tavrin {
namespace {

bool IsSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

void SkipToToken(std::string_view line, std::size_t& pos) {
  for (;;) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    if (line.substr(pos, 2) != "\"\"") return;
    pos += 2;
  }
}

std::string NextToken(std::string_view line, std::size_t& pos, LeadByteTest isLead) {
  SkipToToken(line, pos);
  std::string token;
  bool quoted = false;
  while (pos < line.size() && line[pos] != '\0' && (quoted || !IsSeparator(line[pos]))) {
    if (line[pos] == '"') {
      quoted = !quoted;
      ++pos;
      continue;
    }
    const std::size_t length = CharLengthAt(line, pos, isLead);
    token.append(line.substr(pos, length));
    pos += length;
  }
  return token;
}

}  // namespace

std::optional<std::string> FirstArgument(std::string_view commandLine, LeadByteTest isLead) {
  std::size_t pos = 0;
  NextToken(commandLine, pos, isLead);  // the program's own name
  std::string argument = NextToken(commandLine, pos, isLead);
  if (argument.empty()) return std::nullopt;
  return argument;
}

}  // namespace tavrin
