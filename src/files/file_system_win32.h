#pragma once
#include <string>

namespace tavrin {

// True when path names an existing file that is not a folder.
bool FileIsPresent(const std::u16string& path);

// Creates a file of zero bytes; throws EInOutError with the system's error code.
void CreateEmptyFile(const std::u16string& path);

}  // namespace tavrin
