// Delete, attributes and new directory.
#include "fileops/delete_attrib.h"

namespace quillery {

// Not yet available.
void DeleteCommand() {}

// Not yet available.
void AttributeCommand() {}

// Not yet available.
void NewDirectoryCommand() {}

}  // namespace quillery
