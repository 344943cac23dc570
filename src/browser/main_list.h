// The program's one directory list, on which every command works.
#pragma once

#include "browser/dir_list.h"

namespace quillery {

// The main list; null before the main loop creates it and after the exit
// routine destroyed it.
MacroDirList* MainDirList();
// Creates the main list (replacing any earlier one) with the given storage;
// returns it.
MacroDirList& CreateMainDirList(uint32_t storageBytes = MacroDirList::kStorageLimit);
// Closes the list: its window, entry storage and marks are released.
void DestroyMainDirList();

}  // namespace quillery
