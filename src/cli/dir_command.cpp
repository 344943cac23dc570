// The headless "quillery dir" command (not built yet).
#include "cli/dir_command.h"

#include <cstdio>

namespace quillery {

int RunDirCommand(const std::vector<std::string>&) {
    std::fputs("quillery: the dir command is not available yet\n", stderr);
    return 2;
}

}  // namespace quillery
