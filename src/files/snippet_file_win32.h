#pragma once
#include <string>

#include "files/snippet_list.h"

namespace tavrin {

// Reads the whole file in one read, finds its encoding and cuts it into lines (a
// Unicode list converted to UTF-16 once; see ReadSnippetList). Throws EFOpenError when
// the file cannot be opened, is 2 GiB or more, or is not read whole.
SnippetList LoadSnippetList(const std::string& listFilePath);

// Creates the list file with zero bytes; throws EInOutError.
void CreateEmptyListFile(const std::string& listFilePath);

}  // namespace tavrin
