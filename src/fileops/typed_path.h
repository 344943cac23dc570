// A path typed at a prompt, in the DOS form the commands test and build on.
#pragma once

#include <string>

namespace quillery {

// A host path ("/home/ann/macros") becomes its DOS path on the drive that
// holds it ("C:\HOME\ANN\MACROS", long names as their aliases), so that the
// drive-letter tests and the name's casing see a DOS path; anything else, and
// a host path outside every drive, stays as typed.
std::string TypedDosPath(const std::string& typed);

}  // namespace quillery
