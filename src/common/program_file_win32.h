#pragma once
#include <string>

namespace tavrin {

// The full path of the running program file, however long: a cut path would put the
// program's own files somewhere else.
std::string ProgramFilePath();

}  // namespace tavrin
