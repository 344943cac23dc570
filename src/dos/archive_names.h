// The stored name of an archive member taken apart into the names of its
// folders and its own, refusing the names that would reach outside the
// archive or drive a terminal.
#pragma once

#include <string>
#include <vector>

namespace quillery::dos::detail {

// Splits a stored member name at "/" and "\" (archives made on DOS use
// either). Empty and "." components are dropped; a trailing separator marks
// a folder. False with why set for a name that is absolute ("/X", "C:X"),
// has a ".." component, holds a control byte (0x00-0x1F, 0x7F) or names
// nothing.
bool SplitMemberName(const std::string& stored, std::vector<std::string>& parts, std::string& why);

}  // namespace quillery::dos::detail
