/*
 * Finds the program's first argument by walking the command line one token at a time. SkipToToken
 * passes separators and empty quote pairs. NextToken gathers one token and flips a quoted flag at
 * each double quote. FirstArgumentOf drops the first token and keeps the second. Each step goes
 * through a walk that gives the length of the character at a position.
 */
#include "app/command_line.h"

#include <type_traits>

#include "common/text_walk.h"

namespace tavrin {
namespace {

// Written once over the kind of text: the code page's bytes, where a double-byte
// character is taken whole, or UTF-16, where a surrogate pair is.
template <class Char>
bool IsSeparator(Char c) {
  const auto code = static_cast<std::make_unsigned_t<Char>>(c);
  return code >= 1 && code <= 32;
}

template <class Char>
void SkipToToken(std::basic_string_view<Char> line, std::size_t& pos) {
  for (;;) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    // Only a pair of quotes where a token would begin is skipped; for `  "" x` the spaces, the
    // pair and the next space go, and the token starts at x.
    if (pos + 1 >= line.size() || line[pos] != Char('"') || line[pos + 1] != Char('"')) return;
    pos += 2;
  }
}

template <class Walk, class Char = typename Walk::Char>
std::basic_string<Char> NextToken(std::basic_string_view<Char> line, std::size_t& pos, const Walk& walk) {
  SkipToToken(line, pos);
  std::basic_string<Char> token;
  bool quoted = false;
  // Inside quotes a separator joins the token, so `a"b c"d` gives `ab cd`; a NUL ends the token
  // even inside quotes.
  while (pos < line.size() && line[pos] != Char(0) && (quoted || !IsSeparator(line[pos]))) {
    if (line[pos] == Char('"')) {
      quoted = !quoted;
      ++pos;
      continue;
    }
    // The walk copies a double-byte character or surrogate pair whole, so its second unit is never
    // checked as a quote.
    const std::size_t length = walk.LengthAt(line, pos);
    token.append(line.substr(pos, length));
    pos += length;
  }
  return token;
}

template <class Walk, class Char = typename Walk::Char>
std::optional<std::basic_string<Char>> FirstArgumentOf(std::basic_string_view<Char> commandLine, const Walk& walk) {
  std::size_t pos = 0;
  NextToken(commandLine, pos, walk);  // the program's own name
  std::basic_string<Char> argument = NextToken(commandLine, pos, walk);
  // An empty second token means no argument, so `prog ""` gives no value.
  if (argument.empty()) return std::nullopt;
  return argument;
}

}  // namespace

std::optional<std::string> FirstArgument(std::string_view commandLine, LeadByteTest isLead) {
  return FirstArgumentOf(commandLine, CodePageWalk{isLead});
}

std::optional<std::u16string> FirstArgument(std::u16string_view commandLine) {
  return FirstArgumentOf(commandLine, Utf16Walk{});
}

}  // namespace tavrin
