#pragma once
// The base of the program's error kinds, and the text the standard error box shows
// for one. Messages are UTF-8 (a path inside one has been converted for display).
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrin {

class TavrinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of the standard error box: the message with "." appended when its last
// character sorts above "." (every message ending in a Japanese character gets one).
std::string WithFullStop(std::string_view utf8Message);

}  // namespace tavrin
