// The headless "quillery describe" command (not built yet).
#include "cli/describe_command.h"

#include <cstdio>

namespace quillery {

int RunDescribeCommand(const std::vector<std::string>&) {
    std::fputs("quillery: the describe command is not available yet\n", stderr);
    return 2;
}

}  // namespace quillery
