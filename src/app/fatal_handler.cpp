// The fatal-error handler of the screen program.
#include "app/fatal_handler.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dos/fatal.h"
#include "frame/program_end.h"

namespace quillery {

void InstallFatalHandler() {
    dos::SetFatalHandler([](const std::string& report) {
        CloseTerminal();
        std::fprintf(stderr, "quillery: %s\n", report.c_str());
        std::exit(1);
    });
}

}  // namespace quillery
