// The headless "quillery dir" command.
#pragma once

#include <string>
#include <vector>

namespace quillery {

// Runs "quillery dir" with the arguments after the command word; returns the
// exit status (0 all done, 1 some file failed, 2 bad usage).
int RunDirCommand(const std::vector<std::string>& args);

}  // namespace quillery
