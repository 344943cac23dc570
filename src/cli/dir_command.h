// The headless "quillery dir" command.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quillery {

// Runs "quillery dir" with the arguments after the command word, writing the
// lines to out (UTF-8, every byte as its PC glyph) and the messages to err;
// returns the exit status (0 all done, 1 the directory could not be listed
// whole or the output could not be written, 2 bad usage).
int RunDirCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
// The same on standard output and standard error.
int RunDirCommand(const std::vector<std::string>& args);

}  // namespace quillery
