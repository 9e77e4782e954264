#include "common/tavrin_error.h"

namespace tavrin {

std::string WithFullStop(std::string_view utf8Message) {
  // In UTF-8 as in Shift-JIS, a character whose first byte is above "." is exactly
  // a character other than the ASCII ones up to "."; the last byte of a UTF-8
  // sequence is above "." as well, so testing it decides the same.
  std::string text(utf8Message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace tavrin
