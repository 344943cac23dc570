// A path typed at a prompt, in the DOS form the commands test and build on.
#pragma once

#include <string>

namespace quillery {

// A host path ("/home/ann/macros") becomes its DOS path on the drive that
// holds it ("C:\HOME\ANN\MACROS", long names as their aliases), so that the
// drive-letter tests and the name's casing see a DOS path; anything else, and
// a host path outside every drive, stays as typed.
std::string TypedDosPath(const std::string& typed);

// The path with its file name as DOS would make it: blanks and full stops at
// the end of the name and of the extension dropped ("NEW." is NEW, "A .WPM"
// is A.WPM). False when what is left is no 8.3 name DOS would create (empty,
// a blank inside it, two full stops, a character DOS refuses): a host file of
// that name would be one that no DOS list shows under it.
bool DosFileNamePath(const std::string& path, std::string& normal);

}  // namespace quillery
