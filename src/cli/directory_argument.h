// A directory named on the command line: its DOS path, or why it cannot be
// listed.
#pragma once

#include <string>

namespace quillery {

struct DirectoryArgument {
    std::string directory;  // the DOS path ending in a backslash; empty for none or a problem
    std::string problem;    // why it is no directory ("no such directory" ...); empty when it is one
};

// Checks a directory argument as the user gave it: a DOS path, or a host
// path (any text with a "/", relative ones from the working directory). An
// empty argument is the current directory and no problem.
DirectoryArgument CheckDirectoryArgument(const std::string& argument);

}  // namespace quillery
