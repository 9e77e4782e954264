#pragma once
#include <memory>
#include <string>

#include "files/snippet_list.h"

namespace tavrin {

// The system's lead bytes, letter case and conversions, as every list of the program
// takes them.
const std::shared_ptr<const ListSystem>& DesktopListSystem();

// Reads the whole file in one read. Throws EFOpenError when the file cannot be opened,
// is 2 GiB or more, is not read whole, or does not fit in memory.
ListFileBytes ReadListFile(const std::u16string& listFilePath);

// Finds the encoding of the bytes read and cuts them into lines (a Unicode list
// converted to UTF-16 once; see ReadSnippetList). A list whose conversion does not fit
// in memory is refused with EFOpenError, like one that cannot be read.
SnippetList CutListFile(const std::u16string& listFilePath, ListFileBytes file);

// ReadListFile, then CutListFile.
SnippetList LoadSnippetList(const std::u16string& listFilePath);

// Creates the list file with zero bytes; throws EInOutError.
void CreateEmptyListFile(const std::u16string& listFilePath);

}  // namespace tavrin
