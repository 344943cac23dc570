// Delete, attributes and new directory.
#pragma once

#include <cstdint>
#include <string>

#include "browser/command_context.h"

namespace quillery {

// The Delete command (key D and Del): the marked files after two questions,
// or the current entry after the bell and a question of its own. A file that
// cannot be erased is reported and stays in the list unmarked; the others
// leave it. An empty list does nothing.
void DeleteCommand(const CommandContext& context);

// The Attributes command (key A): Normal (exactly 0x20) or Read-only (exactly
// 0x01) for the marked files after two questions, or for the current one after
// a question of its own. With marked files the first failure stops the
// changes; the rest are only unmarked. An empty list does nothing.
void AttributeCommand(const CommandContext& context);

// The Other Dir command (key O): changes to a directory, or creates it after a
// question, and points the list at it. A relative name or a host path is made
// a full DOS path first.
void NewDirectoryCommand(const CommandContext& context);

// Erases a file; on failure shows "Unable to erase " and the path with the bell.
bool EraseFile(const std::string& path);
// Removes a directory; on failure shows "Unable to remove " and the path with the bell.
bool RemoveDirectory(const std::string& path);
// Replaces all of a file's attributes with attr; true when DOS reports no error.
bool SetFileAttributes(const std::string& path, uint8_t attr);
// Creates a directory; on failure shows "Unable to make " and the path with the bell.
bool MakeDirectory(const std::string& path);

}  // namespace quillery
