// The headless "quillery list" command (not built yet).
#include "cli/list_command.h"

#include <cstdio>

namespace quillery {

int RunListCommand(const std::vector<std::string>&) {
    std::fputs("quillery: the list command is not available yet\n", stderr);
    return 2;
}

}  // namespace quillery
