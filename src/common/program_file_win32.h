#pragma once
#include <string>

namespace tavrin {

// The full path of the running program file in UTF-16, however long: a cut path, or
// one through the code page that turns a character it lacks into "?", would put the
// program's own files somewhere else.
std::u16string ProgramFilePath();

}  // namespace tavrin
