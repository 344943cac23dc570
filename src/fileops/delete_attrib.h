// Delete, attributes and new directory.
#pragma once

namespace quillery {

// The Delete command (key D and Del).
void DeleteCommand();

// The Attributes command (key A).
void AttributeCommand();

// The Other Dir command (key O): change to or create a directory.
void NewDirectoryCommand();

}  // namespace quillery
